// CheckPicture: PNG chunk walk and SVG size, bounded, before anything is decoded.
#include "platform/render/picture_check.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

namespace ka {

namespace {

constexpr std::uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Lets a check fail in one statement: it stores the reason if the caller wants one and returns the
// empty size that means refusal.
PixelSize Refuse(std::string* why, std::string reason) {
  if (why) *why = std::move(reason);
  return {};
}

// The caller must make sure that four bytes exist from `at` on. The bytes 0, 0, 1, 0 read as 256.
std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) | (std::uint32_t{bytes[at + 2]} << 8) |
         std::uint32_t{bytes[at + 3]};
}

// Compares ASCII ranges directly, so the answer does not depend on the locale as std::isalpha's
// would.
bool IsLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The caller has already matched the signature, so there are at least 8 bytes and the first
// subtraction below cannot wrap.
PixelSize CheckPng(std::span<const std::uint8_t> bytes, std::string* why) {
  PixelSize size{};
  for (std::size_t at = sizeof kPngSignature;;) {
    const std::size_t left = bytes.size() - at;
    // The length and the type take 8 bytes, and both are read before the chunk's full extent is
    // checked.
    if (left < 8) return Refuse(why, "the PNG ends at byte " + std::to_string(at) + " before its IEND chunk");
    const std::uint32_t length = BigEndian(bytes, at);
    const auto type = bytes.subspan(at + 4, 4);
    if (!std::all_of(type.begin(), type.end(), IsLetter))
      return Refuse(why, "the PNG has no chunk type at byte " + std::to_string(at));
    const std::string name(type.begin(), type.end());
    // The length, the type, the data and the CRC.
    if (std::uint64_t{length} + 12 > left)
      return Refuse(why, "the " + name + " chunk at byte " + std::to_string(at) + " claims " + std::to_string(length) +
                             " bytes but holds " + std::to_string(left - 8));
    // True only on the first pass. Requiring 13 bytes here, after the chunk was found to fit,
    // guarantees that the width and height are inside the buffer.
    if (at == sizeof kPngSignature) {
      if (name != "IHDR" || length != 13) return Refuse(why, "the PNG does not start with a 13-byte IHDR chunk");
      const std::uint32_t w = BigEndian(bytes, at + 8), h = BigEndian(bytes, at + 12);
      // Both at most 2^31 - 1, as the format says; larger reads as no size.
      size = {w <= 0x7FFFFFFFu ? static_cast<int>(w) : 0, h <= 0x7FFFFFFFu ? static_cast<int>(h) : 0};
    }
    if (name == "IEND") return size;
    // The chunk was found to fit, so `at` does not pass the end of the buffer and `left` cannot
    // wrap on the next pass.
    at += 12 + length;
  }
}

// A number at the start of `s` (an SVG length such as "64", "64px" or "12.5").
float LeadingNumber(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == ',')) s.remove_prefix(1);
  float v = 0.0f;
  // from_chars stops at the first character that is not part of the number, so "64px" gives 64.
  // Text with no number gives 0, which SvgSize takes as a missing side.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc{} ? v : 0.0f;
}

// The cast matters: std::isspace is undefined for a negative char, which UTF-8 bytes can be.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// The size an SVG's root tag declares: width and height, or else the viewBox's; nullopt-like
// (negative) sides when it declares none.
std::pair<float, float> SvgSize(std::string_view text) {
  const std::optional<SvgRootTag> tag = ReadSvgRootTag(text);
  if (!tag) return {-1.0f, -1.0f};
  float w = LeadingNumber(tag->Value("width"));
  float h = LeadingNumber(tag->Value("height"));
  // One missing side discards both: width="64" without a height, beside a viewBox of "0 0 24 48",
  // gives 24 x 48.
  if (w <= 0.0f || h <= 0.0f) {
    // Zeros stand for numbers the viewBox lacks: "0 0 24" leaves a height of 0, which CheckPicture
    // refuses.
    std::array<float, 4> v{0, 0, 0, 0};
    tag->ViewBox(v);
    w = v[2];
    h = v[3];
  }
  return {w, h};
}

}  // namespace

PixelSize CheckPicture(std::span<const std::uint8_t> bytes, int maxSide, std::string* why) {
  PixelSize size{};
  // The length is tested first, since std::equal would read past the end of a shorter buffer.
  if (bytes.size() >= sizeof kPngSignature && std::equal(kPngSignature, kPngSignature + 8, bytes.begin())) {
    // A local string, because `why` may be null and an empty reason is what tells that the walk
    // succeeded.
    std::string reason;
    size = CheckPng(bytes, &reason);
    if (!reason.empty()) return Refuse(why, std::move(reason));
    if (size.width <= 0 || size.height <= 0) return Refuse(why, "the PNG's IHDR gives no size");
  } else {
    const auto [w, h] = SvgSize({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    if (w < 0.0f) return Refuse(why, "not a PNG or SVG picture");
    // Written as a negation so that NaN, which from_chars accepts as a number, is refused along
    // with zero.
    if (!(w > 0.0f && h > 0.0f)) return Refuse(why, "the SVG's root tag gives no size");
    if (w > static_cast<float>(maxSide) || h > static_cast<float>(maxSide)) {
      // Converting a float beyond int's range is undefined, so a side of 1e20 is cut to
      // 1000000000, still large enough for the limit below to refuse.
      size = {static_cast<int>(std::min(w, 1e9f)), static_cast<int>(std::min(h, 1e9f))};
    } else {
      // A picture under a pixel wide still has one pixel.
      size = {static_cast<int>(std::max(1L, std::lround(w))), static_cast<int>(std::max(1L, std::lround(h)))};
    }
  }
  if (size.width > maxSide || size.height > maxSide)
    return Refuse(why, std::to_string(size.width) + "x" + std::to_string(size.height) + " pixels, more than " +
                           std::to_string(maxSide) + " on a side");
  return size;
}

// ---- SVG root tag -------------------------------------------------------------------------------

std::optional<SvgRootTag> ReadSvgRootTag(std::string_view text) {
  const std::size_t open = text.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  const std::size_t close = text.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  // The attributes are views into `text`, so the result is valid only as long as the caller's text
  // is.
  SvgRootTag root;
  root.open = open;
  root.close = close;
  const std::string_view tag = text.substr(open + 4, close - open - 4);
  for (std::size_t i = 0;;) {
    const std::size_t before = i;
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    // A '/' between attributes ends the list normally, as in a self-closing tag, and `complete`
    // stays true.
    if (i >= tag.size() || tag[i] == '/') break;
    if (i == before) {  // "<svgx": another tag, or attributes run together
      root.complete = false;
      break;
    }
    const std::size_t nameStart = i;
    while (i < tag.size() && tag[i] != '=' && !IsSpace(tag[i])) ++i;
    const std::string_view name = tag.substr(nameStart, i - nameStart);
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    if (i >= tag.size() || tag[i] != '=') {
      root.complete = false;
      break;
    }
    ++i;
    while (i < tag.size() && IsSpace(tag[i])) ++i;
    // A value must be quoted and ends at the same kind of quote, so a double quote may stand
    // inside single ones. A missing or unclosed quote gives npos and ends the reading.
    const std::size_t end = i < tag.size() && (tag[i] == '"' || tag[i] == '\'') ? tag.find(tag[i], i + 1) : std::string_view::npos;
    if (end == std::string_view::npos) {
      root.complete = false;
      break;
    }
    // In width="64" the quotes are at 6 and 9 from the name's start: the value is the 2 characters
    // between them, and the text all 10.
    root.attributes.push_back({name, tag.substr(i + 1, end - i - 1), tag.substr(nameStart, end + 1 - nameStart)});
    i = end + 1;
  }
  return root;
}

std::string_view SvgRootTag::Value(std::string_view name) const {
  for (const Attribute& a : attributes)
    if (a.name == name) return a.value;
  return {};
}

int SvgRootTag::ViewBox(std::array<float, 4>& box) const {
  std::string_view v = Value("viewBox");
  int n = 0;
  for (float& x : box) {
    while (!v.empty() && (IsSpace(v.front()) || v.front() == ',')) v.remove_prefix(1);
    const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), x);
    // A failed read leaves its element of `box` untouched, so the caller's initial values show
    // through: "0,0,24" returns 3 and keeps box[3].
    if (ec != std::errc{}) break;
    v.remove_prefix(static_cast<std::size_t>(p - v.data()));
    ++n;
  }
  return n;
}

}  // namespace ka
