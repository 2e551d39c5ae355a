// FakeWebView: a web view for tests; it fetches and draws nothing and counts what it was asked.
#pragma once
#include <string>
#include <vector>

#include "platform/sdk/web_view.h"

namespace ka {

class FakeWebView final : public WebView {
 public:
  const std::vector<std::string>& loads() const { return _loads; }
  int shows() const { return _shows; }
  int hides() const { return _hides; }

  const char* TypeName() const override { return "FakeWebView"; }

 protected:
  void OnLoad(const std::string& url) override { _loads.push_back(url); }
  void OnShow() override { ++_shows; }
  void OnHide() override { ++_hides; }

 private:
  std::vector<std::string> _loads;
  int _shows = 0;
  int _hides = 0;
};

}  // namespace ka
