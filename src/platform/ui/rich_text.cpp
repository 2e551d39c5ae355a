#include "platform/ui/rich_text.h"

#include <cctype>
#include <charconv>

namespace ka {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

std::optional<float> ParseSize(std::string_view v, float base) {
  v = Unquote(v);
  if (v.empty()) return std::nullopt;
  enum class Unit { Absolute, Percent, Em } unit = Unit::Absolute;
  if (v.size() > 1 && v.back() == '%') { unit = Unit::Percent; v.remove_suffix(1); }
  else if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "em") { unit = Unit::Em; v.remove_suffix(2); }
  else if (v.size() > 2 && Lower(v.substr(v.size() - 2)) == "px") { v.remove_suffix(2); }
  int sign = 0;
  if (v.front() == '+' || v.front() == '-') {
    sign = v.front() == '+' ? 1 : -1;
    v.remove_prefix(1);
  }
  if (v.empty() || !(std::isdigit(static_cast<unsigned char>(v.front())) || v.front() == '.')) return std::nullopt;
  float n = 0.0f;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc{} || end != v.data() + v.size()) return std::nullopt;
  float size = n;
  if (unit == Unit::Percent) size = base * n / 100.0f;
  else if (unit == Unit::Em) size = base * n;
  if (sign != 0 && unit == Unit::Absolute) size = base + static_cast<float>(sign) * n;
  else if (sign < 0) size = -size;
  if (!(size >= 0.0f)) return std::nullopt;
  return size;
}

struct State {
  std::vector<Color> colors;
  int bold = 0;
  std::vector<float> sizes;
};

// Applies a tag; false when it is not one of ours.
bool Apply(std::string_view tag, float baseSize, State& st) {
  if (tag.empty()) return false;
  if (tag.front() == '#') {
    if (auto c = RichText::ParseHexColor(tag.substr(1))) { st.colors.push_back(*c); return true; }
    return false;
  }
  const std::string lower = Lower(tag);
  if (lower == "/color") { if (!st.colors.empty()) st.colors.pop_back(); return true; }
  if (lower == "b") { ++st.bold; return true; }
  if (lower == "/b") { if (st.bold > 0) --st.bold; return true; }
  if (lower == "/size") { if (!st.sizes.empty()) st.sizes.pop_back(); return true; }
  if (lower.rfind("color=", 0) == 0) {
    const std::string_view v = Unquote(tag.substr(6));
    if (v.size() > 1 && v.front() == '#')
      if (auto c = RichText::ParseHexColor(v.substr(1))) { st.colors.push_back(*c); return true; }
    return false;
  }
  if (lower.rfind("size=", 0) == 0) {
    if (auto s = ParseSize(tag.substr(5), baseSize)) { st.sizes.push_back(*s); return true; }
    return false;
  }
  return false;
}

}  // namespace

std::optional<Color> RichText::ParseHexColor(std::string_view d) {
  for (char c : d)
    if (HexDigit(c) < 0) return std::nullopt;
  auto pair = [&](std::size_t i) { return static_cast<float>(HexDigit(d[i]) * 16 + HexDigit(d[i + 1])) / 255.0f; };
  auto single = [&](std::size_t i) { return static_cast<float>(HexDigit(d[i]) * 17) / 255.0f; };
  switch (d.size()) {
    case 3: return Color{single(0), single(1), single(2), 1.0f};
    case 4: return Color{single(0), single(1), single(2), single(3)};
    case 6: return Color{pair(0), pair(2), pair(4), 1.0f};
    case 8: return Color{pair(0), pair(2), pair(4), pair(6)};
    default: return std::nullopt;
  }
}

std::vector<RichTextSpan> RichText::Parse(std::string_view text, float baseSize, bool baseBold, bool markup) {
  std::vector<RichTextSpan> spans;
  State st;
  std::string current;
  auto style = [&] {
    RichTextSpan s;
    s.hasColor = !st.colors.empty();
    if (s.hasColor) s.color = st.colors.back();
    s.bold = baseBold || st.bold > 0;
    s.size = st.sizes.empty() ? baseSize : st.sizes.back();
    return s;
  };
  auto flush = [&] {
    if (current.empty()) return;
    RichTextSpan s = style();
    if (!spans.empty() && spans.back().SameStyle(s)) {
      spans.back().text += current;
    } else {
      s.text = std::move(current);
      spans.push_back(std::move(s));
    }
    current.clear();
  };
  if (!markup) {
    current.assign(text);
    flush();
    return spans;
  }
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        // A '<' inside means this one is plain text and the next may open a tag.
        if (tag.find('<') == std::string_view::npos) {
          State trial = st;
          if (Apply(tag, baseSize, trial)) {
            flush();
            st = std::move(trial);
            i = close + 1;
            continue;
          }
        }
      }
    }
    current.push_back(text[i]);
    ++i;
  }
  flush();
  return spans;
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  for (const RichTextSpan& s : Parse(text, 1.0f, false)) out += s.text;
  return out;
}

}  // namespace ka
