/*
 * Feeds small HTML snippets to the banner page parser and checks the link, picture address and
 * text it takes from them. Addresses are resolved against the page's own URL and entities are
 * decoded before the limits apply. The limits differ in kind: text is cut to size, while an
 * address that is too long is dropped whole and the reason is kept.
 */
#include "platform/sdk/banner_page.h"

#include <gtest/gtest.h>

namespace ka {
namespace {

// Base for relative addresses: "/go" keeps only scheme, host and port, while "pic.png" also
// replaces the last path part, "ad", and its query.
constexpr const char* kPage = "http://127.0.0.1:8787/ad?d=x";

TEST(BannerPageTest, FindsThePictureTheLinkAndTheText) {
  struct Case {
    const char* html;
    const char* link;
    const char* picture;
    const char* text;
  };
  // In the entity case a surrogate (D800), a number one past the last code point (1114112 is
  // 0x110000) and zero each become U+FFFD, while an unknown name and an "&amp" without its
  // semicolon stay as written.
  const Case cases[] = {
      // The service's own page.
      {"<!DOCTYPE html><html><head><title>Bomber Bay</title><style>img{width:100%}</style></head><body>\n"
       "<a href=\"https://play.google.com/store/apps/details?id=a&amp;utm_campaign=x\" target=\"_blank\">"
       "<img src=\"http://127.0.0.1:8787/banners/bomber_bay.png\" width=\"320\" alt=\"Bomber Bay - play\"></a></body></html>",
       "https://play.google.com/store/apps/details?id=a&utm_campaign=x", "http://127.0.0.1:8787/banners/bomber_bay.png",
       "Bomber Bay - play"},
      // Relative addresses, odd quoting and case.
      {"<A HREF='/go?x=1'><IMG SRC=pic.png></A><p>Play  now&#33;</p>", "http://127.0.0.1:8787/go?x=1",
       "http://127.0.0.1:8787/pic.png", "Play now!"},
      {"<a href=\"//cdn.example/x\">x</a>", "http://cdn.example/x", "", "x"},
      // Text only; scripts and comments show nothing.
      {"<body><script>var a = '<a href=\"evil\">';</script><!-- <img src=\"c.png\"> -->More games soon</body>", "", "",
       "More games soon"},
      // Broken markup still reads without failing.
      {"<a href=\"https://x.example/", "https://x.example/", "", ""},
      {"<img src=", "", "", ""},
      {"&#xD800;&#1114112;&#0;&bogus; &amp", "", "", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD&bogus; &amp"},
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.html);
    const BannerPage page = BannerPage::Parse(c.html, kPage);
    EXPECT_EQ(page.link, c.link);
    EXPECT_EQ(page.picture, c.picture);
    EXPECT_EQ(page.text, c.text);
  }
}

TEST(BannerPageTest, KeepsLinksOfAnySchemeForTheOpenerToJudge) {
  EXPECT_EQ(BannerPage::Parse("<a href=\"javascript:alert(1)\">x</a>", kPage).link, "javascript:alert(1)");
  EXPECT_EQ(BannerPage::ResolveUrl("not a url", "rel.png"), "");
  // The query is dropped and "b.html" gives way to the relative path, so the folder /a/ remains.
  EXPECT_EQ(BannerPage::ResolveUrl("https://h.example/a/b.html?q", "c/d.png"), "https://h.example/a/c/d.png");
}

TEST(BannerPageTest, KeepsItsTextShortAndRefusesAddressesOverTheirCap) {
  const std::string words(5000, 'w');
  const BannerPage page = BannerPage::Parse("<p>" + words + "</p><a href=\"https://h/" + words + "\">", kPage);
  EXPECT_LE(page.text.size(), BannerPage::kMaxText);
  EXPECT_EQ(page.link, "");  // not cut into a shorter address, which would then be opened
  EXPECT_EQ(page.refused, "link of 5010 bytes, longer than 2048");

  // The prefix takes 10 bytes, so the whole address is exactly at the cap, which is still allowed.
  const std::string atCap = "https://h/" + std::string(BannerPage::kMaxUrl - 10, 'p');
  EXPECT_EQ(BannerPage::Parse("<a href=\"" + atCap + "\">", kPage).link, atCap);
  // The cap is on the address as it reads, entities decoded.
  std::string amps;
  // Written out, the address is 10 + 500 * 5 = 2510 bytes, over the cap; decoded it is 510.
  for (int i = 0; i < 500; ++i) amps += "&amp;";
  EXPECT_EQ(BannerPage::Parse("<a href=\"https://h/" + amps + "\">", kPage).link, "https://h/" + std::string(500, '&'));
  struct Case {
    const char* name;
    std::string html;
    const char* link;
    const char* picture;
  } cases[] = {
      {"one byte over", "<a href=\"" + atCap + "q\">", "", ""},
      {"over once resolved", "<a href=\"/" + std::string(BannerPage::kMaxUrl - 20, 'r') + "\">", "", ""},
      {"the first link decides", "<a href=\"" + atCap + "q\">x</a><a href=\"https://h/short\">y</a>", "", ""},
      {"a picture over its cap", "<a href=\"https://h/go\"><img src=\"" + atCap + "q\" alt=\"Play\"></a>", "https://h/go", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BannerPage p = BannerPage::Parse(c.html, kPage);
    EXPECT_EQ(p.link, c.link);
    EXPECT_EQ(p.picture, c.picture);
    EXPECT_NE(p.refused, "");
  }
  // A cut never splits a character.
  const BannerPage wide = BannerPage::Parse(std::string(400, 'a').substr(0, 299) + "\xC3\xA9\xC3\xA9", kPage);
  // The first two-byte character would end at byte 301, so the text stops after the 299 letters
  // rather than keep half of it.
  EXPECT_EQ(wide.text.size(), 299u);
}

}  // namespace
}  // namespace ka
