/*
 * Scans a page once from left to right, without building a tree, and keeps a link, a picture and
 * some text. Parse copies the text between tags and hands each tag to ReadTag, which moves the
 * shared position past it and decodes the attributes. Addresses then go through ResolveUrl and
 * Capped; text is decoded, collapsed and cut last, in that order. Unclosed quotes, comments and
 * tags run to the end of the input instead of failing.
 */
#include "platform/sdk/banner_page.h"

#include <cctype>
#include <cstdint>
#include <optional>

namespace ka {

namespace {

// tolower is undefined for negative values, and char may be signed, so the byte is widened as
// unsigned.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Lower(s[i]) != Lower(prefix[i])) return false;
  }
  return true;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

void AppendUtf8(std::string& out, std::uint32_t cp) {
  // Zero, surrogates and values past the last code point have no valid encoding here and become
  // U+FFFD.
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    // Two bytes: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Cuts at most `max` bytes without splitting a UTF-8 sequence.
void TruncateUtf8(std::string& s, std::size_t max) {
  if (s.size() <= max) return;
  // s[cut] is the first byte to be dropped. While it is a continuation byte the cut would fall
  // inside a character, so it moves back to that character's lead byte.
  std::size_t cut = max;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  s.resize(cut);
}

struct Tag {
  std::string name;  // lower case; "/a" for a closing tag
  std::string href, src, alt;
};

// Reads the tag starting at html[pos] == '<'; `pos` ends after its '>'.
Tag ReadTag(std::string_view html, std::size_t& pos) {
  Tag tag;
  std::size_t i = pos + 1;
  // A slash ends the name unless it comes first, so a closing tag keeps its slash while a
  // self-closing one loses it.
  while (i < html.size() && !IsSpace(html[i]) && html[i] != '>' && !(html[i] == '/' && !tag.name.empty())) {
    // Only the stored name is capped; the scan still runs to the real end of the name.
    if (tag.name.size() < 16) tag.name += Lower(html[i]);
    ++i;
  }
  while (i < html.size() && html[i] != '>') {
    while (i < html.size() && (IsSpace(html[i]) || html[i] == '/')) ++i;
    std::string key;
    while (i < html.size() && !IsSpace(html[i]) && html[i] != '=' && html[i] != '>' && html[i] != '/') {
      if (key.size() < 16) key += Lower(html[i]);
      ++i;
    }
    while (i < html.size() && IsSpace(html[i])) ++i;
    std::string_view value;
    if (i < html.size() && html[i] == '=') {
      ++i;
      while (i < html.size() && IsSpace(html[i])) ++i;
      if (i < html.size() && (html[i] == '"' || html[i] == '\'')) {
        const char quote = html[i++];
        const std::size_t end = html.find(quote, i);
        // Without a closing quote the value takes the rest of the input.
        const std::size_t stop = end == std::string_view::npos ? html.size() : end;
        value = html.substr(i, stop - i);
        i = end == std::string_view::npos ? html.size() : end + 1;
      } else {
        const std::size_t start = i;
        while (i < html.size() && !IsSpace(html[i]) && html[i] != '>') ++i;
        value = html.substr(start, i - start);
      }
    } else if (key.empty() && i < html.size() && html[i] != '>') {
      ++i;  // a stray character: step over it
    }
    // Addresses whole, so one over its cap is refused rather than cut into another address.
    if (key == "href" && tag.href.empty()) tag.href = BannerPage::DecodeEntities(value);
    // The first non-empty value wins when an attribute is repeated.
    if (key == "src" && tag.src.empty()) tag.src = BannerPage::DecodeEntities(value);
    if (key == "alt" && tag.alt.empty()) tag.alt = BannerPage::DecodeEntities(value.substr(0, BannerPage::kMaxText * 4));
  }
  pos = i < html.size() ? i + 1 : html.size();
  return tag;
}

std::string CollapseSpaces(std::string_view text) {
  std::string out;
  bool space = false;
  for (char c : text) {
    if (IsSpace(c) || static_cast<unsigned char>(c) < 0x20) {
      // A space is only remembered here and written before the next visible character, so leading
      // and trailing white space never reach the result.
      space = !out.empty();
      continue;
    }
    if (space) out += ' ';
    space = false;
    out += c;
    // Stopping past twice kMaxText bounds the work; Parse makes the exact cut afterwards with
    // TruncateUtf8.
    if (out.size() > BannerPage::kMaxText * 2) break;
  }
  return out;
}

// `url`, or nothing (and why, in `refused`) when it is longer than an address may be.
std::string Capped(std::string url, const char* what, std::string& refused) {
  // A refusal returns an empty address and adds its reason to `refused`, so a refused link and a
  // refused picture are both named.
  if (url.size() <= BannerPage::kMaxUrl) return url;
  if (!refused.empty()) refused += "; ";
  refused += std::string(what) + " of " + std::to_string(url.size()) + " bytes, longer than " +
             std::to_string(BannerPage::kMaxUrl);
  return {};
}

// scheme://authority of an absolute URL, or nullopt.
std::optional<std::string_view> Origin(std::string_view url) {
  const std::size_t colon = url.find("://");
  // An empty scheme counts as no origin, just like a missing separator.
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  const std::size_t pathStart = url.find_first_of("/?#", colon + 3);
  return url.substr(0, pathStart == std::string_view::npos ? url.size() : pathStart);
}

}  // namespace

// Works in one pass and does not scan its own output again, so an ampersand that was itself
// escaped cannot start a second reference.
std::string BannerPage::DecodeEntities(std::string_view text) {
  static constexpr std::pair<std::string_view, std::string_view> kNamed[] = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "},
  };
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    const std::size_t semi = text.find(';', i);
    // A reference has at most 9 characters between the ampersand and the semicolon. Anything
    // longer is plain text, which keeps a bare ampersand from pairing with a distant semicolon.
    if (semi == std::string_view::npos || semi - i > 10) {
      out += '&';
      continue;
    }
    const std::string_view name = text.substr(i + 1, semi - i - 1);
    bool done = false;
    if (name.size() >= 2 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      std::uint32_t cp = 0;
      // At least one digit must follow the "#" or "#x"; otherwise the reference is left as text.
      bool digits = name.size() > (hex ? 2u : 1u);
      for (std::size_t k = hex ? 2 : 1; k < name.size() && digits; ++k) {
        const char c = name[k];
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : hex && std::isxdigit(static_cast<unsigned char>(c)) ? Lower(c) - 'a' + 10 : -1;
        // Each digit shifts the value by the base: "#x2F" gives 2, then 2 * 16 + 15 = 47, a slash.
        // The value is held at 0x110000, one past the last code point, which AppendUtf8 turns into
        // U+FFFD.
        if (d < 0) digits = false;
        else cp = std::min<std::uint32_t>(cp * (hex ? 16 : 10) + static_cast<std::uint32_t>(d), 0x110000);
      }
      if (digits) {
        AppendUtf8(out, cp);
        done = true;
      }
    } else {
      for (const auto& [n, v] : kNamed) {
        if (name == n) {
          out += v;
          done = true;
          break;
        }
      }
    }
    if (done) {
      // The loop's own increment then steps over the semicolon.
      i = semi;
    } else {
      out += '&';
    }
  }
  return out;
}

// Returns an empty string for a blank reference, or for a relative one when the base has no
// origin.
std::string BannerPage::ResolveUrl(std::string_view base, std::string_view reference) {
  std::string_view ref = reference;
  while (!ref.empty() && IsSpace(ref.front())) ref.remove_prefix(1);
  while (!ref.empty() && IsSpace(ref.back())) ref.remove_suffix(1);
  if (ref.empty()) return {};
  // An absolute address (any scheme: the opener decides what it allows).
  std::size_t k = 0;
  while (k < ref.size() && (std::isalnum(static_cast<unsigned char>(ref[k])) || ref[k] == '+' || ref[k] == '-' || ref[k] == '.')) ++k;
  // The colon must directly follow the scheme characters, so "img/a:b" stops at the slash and
  // stays relative.
  if (k > 0 && k < ref.size() && ref[k] == ':' && std::isalpha(static_cast<unsigned char>(ref[0]))) return std::string(ref);
  const auto origin = Origin(base);
  if (!origin) return {};
  // Takes only the scheme from the base, since the reference brings its own host.
  if (ref.starts_with("//")) return std::string(base.substr(0, base.find(':'))) + ":" + std::string(ref);
  if (ref.front() == '/') return std::string(*origin) + std::string(ref);
  // Relative to the page's folder.
  std::string_view path = base.substr(origin->size());
  // The query goes first, so a slash inside it is not taken for a folder. Path
  // "/ads/page.html?x=a/b" has the folder "/ads/", and "pic.png" becomes "/ads/pic.png".
  path = path.substr(0, path.find_first_of("?#"));
  const std::size_t slash = path.rfind('/');
  const std::string_view folder = slash == std::string_view::npos ? std::string_view{"/"} : path.substr(0, slash + 1);
  return std::string(*origin) + std::string(folder) + std::string(ref);
}

BannerPage BannerPage::Parse(std::string_view html, std::string_view pageUrl) {
  BannerPage page;
  std::string alt;
  std::string rawText;
  bool linkSeen = false, pictureSeen = false;  // only the first of each counts, even when refused
  int hidden = 0;  // inside <script>, <style>, <title> or <head>
  std::size_t pos = 0;
  while (pos < html.size()) {
    const std::size_t lt = html.find('<', pos);
    const std::size_t stop = lt == std::string_view::npos ? html.size() : lt;
    // Pieces are added only while the text is under 1200 bytes and each is at most 1200, so
    // together they stay below 2400. The margin over kMaxText is there because decoding and
    // collapsing shrink the text.
    if (hidden == 0 && rawText.size() < kMaxText * 4) rawText.append(html.substr(pos, std::min(stop - pos, kMaxText * 4)));
    if (lt == std::string_view::npos) break;
    pos = lt;
    if (html.substr(pos).starts_with("<!--")) {
      const std::size_t end = html.find("-->", pos + 4);
      pos = end == std::string_view::npos ? html.size() : end + 3;
      continue;
    }
    const Tag tag = ReadTag(html, pos);
    if (tag.name == "script" || tag.name == "style" || tag.name == "title" || tag.name == "head") {
      ++hidden;
      if (tag.name == "script" || tag.name == "style") {
        // Their content is not markup: skip to the closing tag.
        const std::string close = "</" + tag.name;
        std::size_t end = pos;
        while (end < html.size() && !StartsWithNoCase(html.substr(end), close)) end = html.find('<', end + 1);
        // Stops on the closing tag, not after it, so the next round reads that tag and lowers
        // `hidden` again.
        pos = std::min(end, html.size());
      }
    } else if (tag.name == "/script" || tag.name == "/style" || tag.name == "/title" || tag.name == "/head") {
      // A stray closing tag must not take the count below zero, or later text would be lost.
      hidden = std::max(0, hidden - 1);
    } else if (tag.name == "a" && !linkSeen && !tag.href.empty()) {
      linkSeen = true;
      page.link = Capped(ResolveUrl(pageUrl, tag.href), "link", page.refused);
    } else if (tag.name == "img" && !pictureSeen && !tag.src.empty()) {
      pictureSeen = true;
      page.picture = Capped(ResolveUrl(pageUrl, tag.src), "picture", page.refused);
      alt = tag.alt;
    }
    // These tags separate words on screen, so a space keeps the text on either side from running
    // together.
    if (hidden == 0 && (tag.name == "br" || tag.name == "p" || tag.name == "/p" || tag.name == "div")) rawText += ' ';
  }
  // Decoding comes first so that spaces written as references are collapsed too.
  page.text = CollapseSpaces(DecodeEntities(rawText));
  // The alt text was already decoded by ReadTag; decoding it again could change its meaning.
  if (page.text.empty()) page.text = CollapseSpaces(alt);
  TruncateUtf8(page.text, kMaxText);
  return page;
}

}  // namespace ka
