// Text: a label in the rect, with the rich-text markup of rich_text.h, alignment and wrapping,
// drawn with the game's shipped font.
//
// Sizes are UI units; the text is laid out at the canvas's pixel scale, so it is crisp at any
// scale factor, and an element scaled or turned on its own (a screen popping in) scales and turns
// its laid-out lines as a whole. `\n` breaks a line. With horizontal Wrap, lines break between
// words at the rect's width (a word longer than the width breaks between characters); with
// Overflow they run on. With vertical Truncate, lines that do not fit the rect's height whole are
// left out; with Overflow (the default here) they show beyond it.
#pragma once
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/layout_interfaces.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_anchor.h"

namespace ka {

class Text : public Graphic, public ILayoutElement {
 public:
  enum class FontStyle { Normal, Bold };
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };

  /// A laid-out run: one style on one line. Offsets are pixels at the layout's scale from the
  /// rect's pivot, y up; `top` is the top of the run's line box.
  struct LineRun {
    std::string text;
    float x = 0.0f;
    float top = 0.0f;
    float width = 0.0f;
    float pixelSize = 0.0f;
    bool bold = false;
    bool hasColor = false;
    Color color{};
  };
  struct Line {
    std::vector<LineRun> runs;
    float width = 0.0f;   // without trailing spaces
    float height = 0.0f;  // line advance
    float ascent = 0.0f;
  };
  struct Layout {
    std::vector<Line> lines;
    float width = 0.0f;   // widest line
    float height = 0.0f;  // all lines
  };

  const std::string& text() const { return _text; }
  void SetText(std::string&& text);
  /// Copies into the text's own buffer: a text refreshed from a kept builder allocates nothing.
  void SetText(const std::string& text);
  float fontSize() const { return _fontSize; }
  void SetFontSize(float size);
  /// Font family ("Quicksand", the one the game ships).
  const std::string& font() const { return _font; }
  void SetFont(std::string family);
  FontStyle fontStyle() const { return _fontStyle; }
  void SetFontStyle(FontStyle style);
  TextAnchor alignment() const { return _alignment; }
  void SetAlignment(TextAnchor alignment) { _alignment = alignment; }
  HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode verticalOverflow() const { return _verticalOverflow; }
  void SetVerticalOverflow(VerticalWrapMode mode) { _verticalOverflow = mode; }
  bool supportRichText() const { return _supportRichText; }
  void SetSupportRichText(bool rich);
  /// Line advance as a multiple of the font's.
  float lineSpacing() const { return _lineSpacing; }
  void SetLineSpacing(float spacing);

  /// Width of the longest line without wrapping, and height of the text wrapped at the rect's
  /// width, in UI units.
  float preferredWidth() const;
  float preferredHeight() const;
  /// The lines as drawn at the current width and canvas scale (offsets in UI units).
  Layout LaidOut() const;

  float GetMinSize(int /*axis*/) const override { return 0.0f; }
  float GetPreferredSize(int axis) const override { return axis == 0 ? preferredWidth() : preferredHeight(); }

  void Draw(Renderer& renderer, const Canvas& canvas) override;
  const char* TypeName() const override { return "Text"; }

  /// Pixels per UI unit of the canvas this text is in (its scale factor; 1 without a canvas).
  float PixelScale() const;

 private:
  /// Lays the text out at `scale` pixels per UI unit, wrapping at `wrapWidth` pixels (< 0: no
  /// wrapping); the lines stand from y = 0 down, not yet placed in the rect. Cached.
  const Layout& LayoutAt(float scale, float wrapWidth) const;
  /// Places laid-out lines in the rect (pixels at `scale`), applying alignment and truncation.
  Layout Place(const Layout& raw, float scale) const;
  template <class F> void ForEachPlacedLine(const Layout& raw, float scale, F&& f) const;

  std::string _text;
  float _fontSize = 14.0f;
  std::string _font = "Quicksand";
  FontStyle _fontStyle = FontStyle::Normal;
  TextAnchor _alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode _verticalOverflow = VerticalWrapMode::Overflow;
  bool _supportRichText = true;
  float _lineSpacing = 1.0f;

  struct CacheEntry {
    std::string text;
    float fontSize = 0, scale = 0, wrapWidth = 0, lineSpacing = 0;
    std::string font;
    bool bold = false, rich = false;
    const Renderer* renderer = nullptr;
    Layout layout;
    bool valid = false;
  };
  mutable CacheEntry _cache[2];
  mutable int _cacheNext = 0;
};

}  // namespace ka
