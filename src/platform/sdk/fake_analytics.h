// FakeAnalytics: an analytics service for tests; it keeps the event names in order.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/analytics_service.h"

namespace ka {

class FakeAnalytics final : public AnalyticsService {
 public:
  void CustomEvent(std::string_view eventName) override { _events.emplace_back(eventName); }
  const std::vector<std::string>& events() const { return _events; }
  void Clear() { _events.clear(); }

 private:
  std::vector<std::string> _events;
};

}  // namespace ka
