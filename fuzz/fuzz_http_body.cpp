// A banner page is whatever the ad service (or anyone in between) sends: the desktop web view's
// reader must take any bytes and keep its results within their caps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/sdk/banner_page.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view html(reinterpret_cast<const char*>(data), size);
  const ka::BannerPage page = ka::BannerPage::Parse(html, "http://127.0.0.1:8787/ad?d=x");
  if (page.text.size() > ka::BannerPage::kMaxText) std::abort();
  if (page.link.size() > ka::BannerPage::kMaxUrl || page.picture.size() > ka::BannerPage::kMaxUrl) std::abort();
  (void)ka::BannerPage::DecodeEntities(html);
  (void)ka::BannerPage::ResolveUrl("https://h.example/a/b", html.substr(0, 512));
  return 0;
}
