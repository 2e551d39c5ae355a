/*
 * Splits marked-up text into runs of one style. Parse looks for a '<' with a '>' after it and asks
 * Read whether a known tag lies between. If so, the text before the tag is flushed in the style
 * still in force, and then Apply changes the stacks in State; otherwise the characters stay
 * ordinary text. The next flush takes its style from the tops of those stacks.
 */
#include "platform/ui/rich_text.h"

#include <cctype>
#include <charconv>

namespace ka {
namespace {

// The cast matters: std::tolower is undefined for negative values other than EOF, and bytes above
// 127 are negative where char is signed.
char LowerChar(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

/// Case-insensitive comparisons against lower-case names, building no strings.
bool NameIs(std::string_view s, std::string_view lowerName) {
  if (s.size() != lowerName.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (LowerChar(s[i]) != lowerName[i]) return false;
  return true;
}
bool NameStartsWith(std::string_view s, std::string_view lowerPrefix) {
  return s.size() >= lowerPrefix.size() && NameIs(s.substr(0, lowerPrefix.size()), lowerPrefix);
}

// Takes off one matching pair of quotes; a lone quote or a mismatched pair stays.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

// With base 20, "150%" and "1.5em" both give 30, "+4" gives 24, "-4" gives 16, and "-30" is
// refused because the result would be -10.
std::optional<float> ParseSize(std::string_view v, float base) {
  v = Unquote(v);
  if (v.empty()) return std::nullopt;
  enum class Unit { Absolute, Percent, Em } unit = Unit::Absolute;
  // A suffix is cut only when something stands before it, so front() below has a character to
  // read.
  if (v.size() > 1 && v.back() == '%') { unit = Unit::Percent; v.remove_suffix(1); }
  else if (v.size() > 2 && NameIs(v.substr(v.size() - 2), "em")) { unit = Unit::Em; v.remove_suffix(2); }
  else if (v.size() > 2 && NameIs(v.substr(v.size() - 2), "px")) { v.remove_suffix(2); }
  int sign = 0;
  if (v.front() == '+' || v.front() == '-') {
    sign = v.front() == '+' ? 1 : -1;
    v.remove_prefix(1);
  }
  // from_chars would itself accept a minus sign, "inf" or "nan"; asking for a digit or a dot first
  // keeps out "--5" and the like.
  if (v.empty() || !(std::isdigit(static_cast<unsigned char>(v.front())) || v.front() == '.')) return std::nullopt;
  float n = 0.0f;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc{} || end != v.data() + v.size()) return std::nullopt;
  float size = n;
  if (unit == Unit::Percent) size = base * n / 100.0f;
  else if (unit == Unit::Em) size = base * n;
  if (sign != 0 && unit == Unit::Absolute) size = base + static_cast<float>(sign) * n;
  else if (sign < 0) size = -size;
  // Written as a negation so that a NaN is refused along with negative sizes.
  if (!(size >= 0.0f)) return std::nullopt;
  return size;
}

// An empty stack means the base value applies. Bold carries no value, so a count of open tags is
// enough.
struct State {
  std::vector<Color> colors;
  int bold = 0;
  std::vector<float> sizes;
};

/// What a tag does to the style.
struct TagAction {
  enum class Kind { PushColor, PopColor, Bold, EndBold, PushSize, PopSize } kind;
  Color color{};
  float size = 0.0f;
};

// The tag's action; nothing when it is not one of ours.
std::optional<TagAction> Read(std::string_view tag, float baseSize) {
  using Kind = TagAction::Kind;
  if (tag.empty()) return std::nullopt;
  if (tag.front() == '#') {
    if (auto c = Color::FromHex(tag.substr(1))) return TagAction{Kind::PushColor, *c};
    return std::nullopt;
  }
  if (NameIs(tag, "/color")) return TagAction{Kind::PopColor};
  if (NameIs(tag, "b")) return TagAction{Kind::Bold};
  if (NameIs(tag, "/b")) return TagAction{Kind::EndBold};
  if (NameIs(tag, "/size")) return TagAction{Kind::PopSize};
  if (NameStartsWith(tag, "color=")) {
    const std::string_view v = Unquote(tag.substr(6));
    if (v.size() > 1 && v.front() == '#')
      if (auto c = Color::FromHex(v.substr(1))) return TagAction{Kind::PushColor, *c};
    return std::nullopt;
  }
  if (NameStartsWith(tag, "size=")) {
    if (auto s = ParseSize(tag.substr(5), baseSize)) return TagAction{Kind::PushSize, {}, *s};
    return std::nullopt;
  }
  return std::nullopt;
}

void Apply(const TagAction& a, State& st) {
  switch (a.kind) {
    case TagAction::Kind::PushColor: st.colors.push_back(a.color); break;
    // A surplus closing tag still counts as a tag and is not shown; it just changes nothing.
    case TagAction::Kind::PopColor: if (!st.colors.empty()) st.colors.pop_back(); break;
    case TagAction::Kind::Bold: ++st.bold; break;
    // Without the check a stray closing tag would take the count to -1 and cancel the next opening
    // one.
    case TagAction::Kind::EndBold: if (st.bold > 0) --st.bold; break;
    case TagAction::Kind::PushSize: st.sizes.push_back(a.size); break;
    case TagAction::Kind::PopSize: if (!st.sizes.empty()) st.sizes.pop_back(); break;
  }
}

}  // namespace

std::vector<RichTextSpan> RichText::Parse(std::string_view text, float baseSize, bool baseBold, bool markup) {
  std::vector<RichTextSpan> spans;
  Parse(text, baseSize, baseBold, markup, spans);
  return spans;
}

// The text must not view a string held in `spans`, because those strings are overwritten while the
// text is still being read.
void RichText::Parse(std::string_view text, float baseSize, bool baseBold, bool markup,
                     std::vector<RichTextSpan>& spans) {
  static State st;  // kept: its stacks keep their storage (one main thread; Parse never nests)
  st.colors.clear();
  st.bold = 0;
  st.sizes.clear();
  std::size_t used = 0;
  // Text between tags goes to the last span when the style is the same, else to the next one.
  auto flush = [&](std::string_view piece) {
    if (piece.empty()) return;
    RichTextSpan style;
    style.hasColor = !st.colors.empty();
    if (style.hasColor) style.color = st.colors.back();
    style.bold = baseBold || st.bold > 0;
    style.size = st.sizes.empty() ? baseSize : st.sizes.back();
    // Merging here means that text on both sides of an empty bold pair ends up in one run.
    if (used > 0 && spans[used - 1].SameStyle(style)) {
      spans[used - 1].text.append(piece);
      return;
    }
    if (used == spans.size()) spans.emplace_back();
    RichTextSpan& s = spans[used++];
    // Copied field by field so that the old string stays in place and assign can reuse its
    // storage.
    s.hasColor = style.hasColor;
    s.color = style.color;
    s.bold = style.bold;
    s.size = style.size;
    s.text.assign(piece);
  };
  if (!markup) {
    flush(text);
    // Drops entries left over from an earlier, longer result; empty text leaves no spans at all.
    spans.resize(used);
    return;
  }
  std::size_t start = 0;  // of the text not yet in a span
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      const std::size_t close = text.find('>', i + 1);
      if (close != std::string_view::npos) {
        const std::string_view tag = text.substr(i + 1, close - i - 1);
        // A '<' inside means this one is plain text and the next may open a tag.
        if (tag.find('<') == std::string_view::npos) {
          // When Read finds nothing, `start` stays where it is, so the bracket is carried along
          // with the text around it.
          if (const std::optional<TagAction> action = Read(tag, baseSize)) {
            // The flush has to come before Apply, or the text in front of the tag would take the
            // tag's style.
            flush(text.substr(start, i - start));
            Apply(*action, st);
            i = close + 1;
            start = i;
            continue;
          }
        }
      }
    }
    ++i;
  }
  flush(text.substr(start));
  spans.resize(used);
}

std::string RichText::StripTags(std::string_view text) {
  std::string out;
  for (const RichTextSpan& s : Parse(text, 1.0f, false)) out += s.text;
  return out;
}

}  // namespace ka
