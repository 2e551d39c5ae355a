// RichText: the markup texts use, split into runs of one style.
//
//   <#RRGGBBAA> … </color>    colour (also <#RGB>, <#RGBA>, <#RRGGBB> and <color=#…>)
//   <b> … </b>                bold
//   <size=N> … </size>        font size N in UI units (fractions such as 4.5 allowed); also
//                             N%, Nem (relative to the base size), +N / -N (added to it), Npx
//
// Tags nest; a closing tag ends the innermost open tag of its kind, and a tag left open runs to
// the end of the text. Anything between '<' and '>' that is not one of these shows as written,
// brackets included. Tag names are read case-insensitively.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"

namespace ka {

struct RichTextSpan {
  std::string text;
  bool hasColor = false;  // false: the text component's own colour
  Color color{};
  bool bold = false;
  float size = 0.0f;      // UI units
  bool SameStyle(const RichTextSpan& o) const {
    return hasColor == o.hasColor && (!hasColor || color == o.color) && bold == o.bold && size == o.size;
  }
};

class RichText {
 public:
  /// The runs of `text` with `baseSize` and `baseBold` where no tag says otherwise. Without
  /// `markup` the whole text is one run, tags and all. Line breaks stay inside the runs.
  static std::vector<RichTextSpan> Parse(std::string_view text, float baseSize, bool baseBold, bool markup = true);
  /// The same runs written into `spans`, whose entries (and their texts' storage) are reused: a
  /// text laid out again every frame allocates nothing once they have grown.
  static void Parse(std::string_view text, float baseSize, bool baseBold, bool markup, std::vector<RichTextSpan>& spans);
  /// The text as it shows, without its tags.
  static std::string StripTags(std::string_view text);
};

}  // namespace ka
