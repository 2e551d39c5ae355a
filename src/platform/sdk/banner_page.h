// BannerPage: what the desktop web view can show of a banner page: its first link, its first
// picture and its visible text. A small reader for the simple pages an ad service serves; it is
// outside input, so it reads anything without failing and keeps its results short: text is cut to
// kMaxText, and a link or picture address longer than kMaxUrl is dropped whole, never cut into
// another address.
#pragma once
#include <string>
#include <string_view>

namespace ka {

struct BannerPage {
  std::string link;     // the first <a href>, absolute
  std::string picture;  // the first <img src>, absolute
  std::string text;     // visible text (or the picture's alt text), white space collapsed
  std::string refused;  // what was left out and why (a link longer than kMaxUrl), for the log

  static constexpr std::size_t kMaxText = 300;
  static constexpr std::size_t kMaxUrl = 2048;

  /// Reads `html`; relative addresses are resolved against `pageUrl`.
  static BannerPage Parse(std::string_view html, std::string_view pageUrl);
  /// `reference` made absolute against `base` (an http or https URL).
  static std::string ResolveUrl(std::string_view base, std::string_view reference);
  /// Text with the character references (&amp; &#39; &#x2F; ...) replaced.
  static std::string DecodeEntities(std::string_view text);
};

}  // namespace ka
