/*
 * Turns a string with markup into lines of positioned runs, and draws them. LayoutAt parses the
 * string into styled spans, cuts these into words, spaces and line breaks, and packs them into
 * lines; its result is in pixels and stays in a two-entry cache. ForEachPlacedLine then shifts the
 * lines into the rect, so a change of alignment or vertical overflow needs no new layout. Draw,
 * LaidOut and the preferred sizes start from LayoutAt, and all but Draw divide by the pixel scale
 * to return UI units.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace ka {
namespace {

// Without a renderer (logic-only runs) sizes are estimated from a plain sans face's proportions.
Vector2 Measure(const ka::FontStyle& font, std::string_view text) {
  if (Renderer* r = Renderer::Current()) return r->MeasureText(font, text);
  std::size_t glyphs = 0;
  // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte letter counts once. Ten glyphs
  // at size 20 come to 110 by 23.4.
  for (unsigned char c : text) glyphs += (c & 0xC0) != 0x80;
  return {0.55f * font.size * static_cast<float>(glyphs), 1.17f * font.size};
}

FontMetrics MetricsOf(const ka::FontStyle& font) {
  if (Renderer* r = Renderer::Current()) return r->Metrics(font);
  return {0.93f * font.size, 0.24f * font.size, 1.17f * font.size};
}

// Bytes in the UTF-8 sequence that starts with `lead`: 0xC3 gives 2. A stray continuation byte
// gives 1, so a caller stepping by the result still moves on.
std::size_t CodepointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

enum class TokenKind { Word, Space, Newline };
/// A piece of a token inside one span: a view into that span's text.
struct Piece {
  int span;
  std::string_view text;
};
/// A word, a run of spaces or a line break; its pieces are pieces[first, first + count).
struct Token {
  TokenKind kind;
  std::size_t first;
  std::size_t count;
};
/// Text of one span on the line being built: always one stretch of that span's text.
struct BuildRun {
  int span;
  std::string_view text;
};

/// Kept between layouts, so laying out a changed text (a rolling counter) allocates nothing once
/// these have grown. One main thread, and a layout never starts another.
struct LayoutScratch {
  // Owns the characters that pieces and runs only view, so these strings must stay put until
  // finishLine has copied the text out.
  std::vector<RichTextSpan> spans;
  std::vector<Piece> pieces;
  std::vector<Token> tokens;
  std::vector<BuildRun> runs;
};

LayoutScratch& Scratch() {
  static LayoutScratch scratch;
  return scratch;
}

/// Splits the spans into tokens. Tabs must already be spaces.
void Tokenize(const std::vector<RichTextSpan>& spans, std::vector<Piece>& pieces, std::vector<Token>& tokens) {
  pieces.clear();
  tokens.clear();
  for (int si = 0; si < static_cast<int>(spans.size()); ++si) {
    const std::string& text = spans[static_cast<std::size_t>(si)].text;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      const TokenKind kind = c == '\n' ? TokenKind::Newline : c == ' ' ? TokenKind::Space : TokenKind::Word;
      if (kind == TokenKind::Newline) {
        // A line break has no pieces, and two in a row stay two tokens.
        tokens.push_back({kind, pieces.size(), 0});
        continue;
      }
      // A token may run on across spans: a word whose second half is bold is one Word with two
      // pieces, so a change of style is no place to wrap.
      if (tokens.empty() || tokens.back().kind != kind) tokens.push_back({kind, pieces.size(), 0});
      Token& token = tokens.back();
      // The count is tested first, so pieces.back() is read only when this token already has a
      // piece.
      if (token.count == 0 || pieces.back().span != si) {
        pieces.push_back({si, std::string_view(text.data() + i, 0)});
        ++token.count;
      }
      Piece& piece = pieces.back();
      piece.text = std::string_view(piece.text.data(), piece.text.size() + 1);
    }
  }
}

}  // namespace

float Text::PixelScale() const {
  const RectTransform* rt = rectTransform();
  const Canvas* c = rt ? rt->rootCanvas() : Canvas::RootCanvasOf(gameObject());
  if (!c) return 1.0f;
  const float s = std::fabs(c->transform().lossyScale().y) * c->PixelsPerWorldUnit();
  // Callers divide by this, so a canvas scaled to zero gives 1.
  return s > 0.0f ? s : 1.0f;
}

const Text::Layout& Text::LayoutAt(float scale, float wrapWidth) const {
  const bool bold = _fontStyle == FontStyle::Bold;
  // Part of the key, because sizes estimated without a renderer differ from measured ones.
  const Renderer* renderer = Renderer::Current();
  for (CacheEntry& e : _cache)
    if (e.valid && e.text == _text && e.fontSize == _fontSize && e.scale == scale && e.wrapWidth == wrapWidth &&
        e.lineSpacing == _lineSpacing && e.font == _font && e.bold == bold && e.rich == _supportRichText &&
        e.renderer == renderer)
      return e.layout;

  // The entries are refilled in turn, so an unwrapped layout for the preferred width and a wrapped
  // one for height and drawing can both stay cached. A returned layout is overwritten once its
  // entry's turn comes round again.
  CacheEntry& entry = _cache[_cacheNext];
  _cacheNext = (_cacheNext + 1) % 2;
  // Filled in place: the entry's texts, lines and runs keep their storage for the next layout.
  entry.text.assign(_text);
  entry.fontSize = _fontSize;
  entry.scale = scale;
  entry.wrapWidth = wrapWidth;
  entry.lineSpacing = _lineSpacing;
  entry.font.assign(_font);
  entry.bold = bold;
  entry.rich = _supportRichText;
  entry.renderer = renderer;
  entry.valid = true;

  LayoutScratch& scratch = Scratch();
  RichText::Parse(_text, _fontSize, bold, _supportRichText, scratch.spans);
  for (RichTextSpan& s : scratch.spans) std::replace(s.text.begin(), s.text.end(), '\t', ' ');  // a tab is a space
  const std::vector<RichTextSpan>& spans = scratch.spans;
  Tokenize(spans, scratch.pieces, scratch.tokens);
  auto fontOf = [&](int span) {
    const RichTextSpan& s = spans[static_cast<std::size_t>(span)];
    return ka::FontStyle{_font, s.size * scale, s.bold};
  };
  const bool wrap = wrapWidth >= 0.0f;
  Layout& out = entry.layout;
  out.width = 0.0f;
  out.height = 0.0f;
  // Lines in use. out.lines may still hold more from the entry's previous layout; they are
  // overwritten in order and the surplus is cut at the end.
  std::size_t lineCount = 0;
  std::vector<BuildRun>& runs = scratch.runs;
  runs.clear();
  float x = 0.0f;
  // `wrapped` tells a line begun by wrapping from one begun by a line break or the start of the
  // text; finishLine leaves it for the caller to set.
  bool lineHasWord = false, wrapped = false;

  // Closes the current line: copies the runs into it, measures them, stacks it below the lines so
  // far and resets the line state.
  auto finishLine = [&] {
    if (lineCount == out.lines.size()) out.lines.emplace_back();
    Line& line = out.lines[lineCount++];
    std::size_t runCount = 0;
    float cursor = 0.0f;
    for (const BuildRun& b : runs) {
      const ka::FontStyle f = fontOf(b.span);
      const RichTextSpan& s = spans[static_cast<std::size_t>(b.span)];
      if (runCount == line.runs.size()) line.runs.emplace_back();
      LineRun& r = line.runs[runCount++];
      r.text.assign(b.text);
      r.x = cursor;
      r.width = Measure(f, b.text).x;
      r.pixelSize = f.size;
      r.bold = f.bold;
      r.hasColor = s.hasColor;
      r.color = s.color;
      r.top = MetricsOf(f).ascent;  // the run's ascent for now; placed below
      cursor += r.width;
    }
    line.runs.resize(runCount);
    // Width without the trailing spaces.
    line.width = cursor;
    // Walks back from the end. A run of only spaces pulls the width back to its own start and the
    // search goes on; the first run with other text ends it. With "ab" 20 wide and a separate run
    // of spaces 10 wide, the width goes from 30 to 20.
    for (auto it = line.runs.rbegin(); it != line.runs.rend(); ++it) {
      const std::size_t keep = it->text.find_last_not_of(' ');
      if (keep == std::string::npos) { line.width = it->x; continue; }
      if (keep + 1 < it->text.size())
        line.width = it->x + Measure({_font, it->pixelSize, it->bold}, std::string_view(it->text).substr(0, keep + 1)).x;
      else
        line.width = it->x + it->width;
      break;
    }
    float ascent = 0.0f, advance = 0.0f;
    // An empty line has no run to take a height from, so the text's base font supplies it.
    if (line.runs.empty()) {
      const FontMetrics m = MetricsOf({_font, _fontSize * scale, bold});
      ascent = m.ascent;
      advance = m.lineHeight;
    }
    for (const LineRun& r : line.runs) {
      const FontMetrics m = MetricsOf({_font, r.pixelSize, r.bold});
      ascent = std::max(ascent, m.ascent);
      advance = std::max(advance, m.lineHeight);
    }
    line.ascent = ascent;
    line.height = advance * _lineSpacing;
    // y points up and the first line starts at 0, so later lines have negative tops.
    const float lineTop = -out.height;
    // Puts all runs on one baseline. With the line top at -40 and a greatest ascent of 20, a run
    // of ascent 12 gets top -48, and both baselines lie at -60.
    for (LineRun& r : line.runs) r.top = lineTop - ascent + r.top;
    out.height += line.height;
    out.width = std::max(out.width, line.width);
    runs.clear();
    x = 0.0f;
    lineHasWord = false;
  };
  // What a line takes from one span is one stretch of its text, so a run grows by widening its view.
  auto add = [&](int span, std::string_view text, float width) {
    BuildRun* last = runs.empty() ? nullptr : &runs.back();
    if (last && last->span == span && last->text.data() + last->text.size() == text.data())
      last->text = std::string_view(last->text.data(), last->text.size() + text.size());
    else
      runs.push_back({span, text});
    // A sum of separately measured widths. Only the break between characters reads it; the break
    // between words uses widthWith.
    x += width;
  };
  const std::vector<Piece>& pieces = scratch.pieces;
  auto piecesOf = [&](const Token& t) { return std::span<const Piece>(pieces.data() + t.first, t.count); };

  // The line's width with word t added, measured run by run as finishLine will: a run measured
  // whole is not the sum of its pieces (kerning, and each measure rounds to whole pixels).
  auto widthWith = [&](const Token& t) {
    const std::span<const Piece> next = piecesOf(t);
    // Becomes 1 when the word's first piece continues the last run; that piece is then measured
    // with the run and skipped in the second loop.
    std::size_t joined = 0;
    float w = 0.0f;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      std::string_view text = runs[i].text;
      if (i + 1 == runs.size() && !next.empty() && next[0].span == runs[i].span &&
          text.data() + text.size() == next[0].text.data()) {
        text = std::string_view(text.data(), text.size() + next[0].text.size());
        joined = 1;
      }
      w += Measure(fontOf(runs[i].span), text).x;
    }
    for (std::size_t i = joined; i < next.size(); ++i) w += Measure(fontOf(next[i].span), next[i].text).x;
    return w;
  };

  for (const Token& t : scratch.tokens) {
    switch (t.kind) {
      case TokenKind::Newline:
        finishLine();
        wrapped = false;
        break;
      case TokenKind::Space:
        if (wrap && wrapped && !lineHasWord) break;  // a wrapped line starts at its first word
        // Spaces never cause a wrap, even past the width, since finishLine leaves trailing ones
        // out of it. Those after a line break are kept as an indent.
        for (const Piece& p : piecesOf(t)) add(p.span, p.text, Measure(fontOf(p.span), p.text).x);
        break;
      case TokenKind::Word: {
        float w = 0.0f;
        for (const Piece& p : piecesOf(t)) w += Measure(fontOf(p.span), p.text).x;
        // Without lineHasWord, an indent followed by a long word would leave a line of spaces
        // alone.
        if (wrap && lineHasWord && widthWith(t) > wrapWidth) {
          finishLine();
          wrapped = true;
        }
        // The word is too wide even for a line of its own, so it is split. At a width of 100,
        // characters 40 wide go two to a line, as a third would reach 120.
        if (wrap && w > wrapWidth) {
          for (const Piece& p : piecesOf(t))
            for (std::size_t i = 0; i < p.text.size();) {
              const std::size_t n = std::min(CodepointLength(static_cast<unsigned char>(p.text[i])), p.text.size() - i);
              const std::string_view cp = p.text.substr(i, n);
              const float cw = Measure(fontOf(p.span), cp).x;
              // Requiring x > 0 lets a character wider than the whole line still take its place,
              // instead of ending empty lines before it.
              if (x > 0.0f && x + cw > wrapWidth) {
                finishLine();
                wrapped = true;
              }
              add(p.span, cp, cw);
              lineHasWord = true;
              i += n;
            }
        } else {
          for (const Piece& p : piecesOf(t)) add(p.span, p.text, Measure(fontOf(p.span), p.text).x);
        }
        lineHasWord = true;
        break;
      }
    }
  }
  // The last line has no break token to close it. This also gives an empty text one line, and so a
  // height.
  finishLine();
  out.lines.resize(lineCount);
  return out;
}

// Calls f(line, dx, dy) for every line that shows, where (dx, dy) moves its laid-out runs to their
// place in the rect (pixels at `scale`), after alignment and truncation.
template <class F> void Text::ForEachPlacedLine(const Layout& raw, float scale, F&& f) const {
  const RectTransform* rt = rectTransform();
  const Rect r = rt ? rt->rect() : Rect{};
  const Rect R{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
  std::size_t count = 0;
  float height = 0.0f;
  for (const Line& line : raw.lines) {
    // Stops at the first line that does not fit, so the lines kept are always the leading ones.
    // The 0.01 keeps rounding from dropping a line that fits exactly.
    if (_verticalOverflow == VerticalWrapMode::Truncate && height + line.height > R.height + 0.01f) break;
    height += line.height;
    ++count;
  }
  // Only kept lines count towards the height. With yMax 50, a rect 100 high and 40 of text, middle
  // alignment gives 50 - 60 * 0.5 = 20, so the text spans 20 to -20.
  const float top = R.yMax() - (R.height - height) * VerticalAlignmentFromTop(_alignment);
  const float h = HorizontalAlignment(_alignment);
  for (std::size_t i = 0; i < count; ++i) {
    const Line& line = raw.lines[i];
    // dy is the same for all lines because their runs already hold their own tops; dx depends on
    // each line's width.
    f(line, R.xMin() + (R.width - line.width) * h, top);
  }
}

// Works on copies, since the cached layout has to stay unplaced for the next caller.
Text::Layout Text::Place(const Layout& raw, float scale) const {
  Layout out;
  ForEachPlacedLine(raw, scale, [&](const Line& source, float dx, float dy) {
    out.lines.push_back(source);
    for (LineRun& run : out.lines.back().runs) {
      run.x += dx;
      run.top += dy;
    }
    out.height += source.height;
    out.width = std::max(out.width, source.width);
  });
  return out;
}

// ---- Settings: each a layout input (preferred sizes) ---------------------------------------------

void Text::SetText(std::string&& text) { LayoutUtility::SetInput(*this, _text, std::move(text)); }
// Assigned into the kept buffer.
void Text::SetText(const std::string& text) { LayoutUtility::SetInput(*this, _text, text); }
// A negative or NaN size becomes 0.
void Text::SetFontSize(float size) { LayoutUtility::SetInput(*this, _fontSize, size > 0.0f ? size : 0.0f); }
void Text::SetFont(std::string family) { LayoutUtility::SetInput(*this, _font, std::move(family)); }
void Text::SetFontStyle(FontStyle style) { LayoutUtility::SetInput(*this, _fontStyle, style); }
void Text::SetHorizontalOverflow(HorizontalWrapMode mode) { LayoutUtility::SetInput(*this, _horizontalOverflow, mode); }
void Text::SetSupportRichText(bool rich) { LayoutUtility::SetInput(*this, _supportRichText, rich); }
void Text::SetLineSpacing(float spacing) { LayoutUtility::SetInput(*this, _lineSpacing, spacing); }

float Text::preferredWidth() const {
  const float s = PixelScale();
  return LayoutAt(s, -1.0f).width / s;
}

float Text::preferredHeight() const {
  const float s = PixelScale();
  const RectTransform* rt = rectTransform();
  const float wrap = _horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width * s : -1.0f;
  return LayoutAt(s, wrap).height / s;
}

Text::Layout Text::LaidOut() const {
  const float s = PixelScale();
  const RectTransform* rt = rectTransform();
  const float wrap = _horizontalOverflow == HorizontalWrapMode::Wrap && rt ? rt->rect().width * s : -1.0f;
  Layout placed = Place(LayoutAt(s, wrap), s);
  placed.width /= s;
  placed.height /= s;
  // pixelSize is not divided: it stays in layout pixels while offsets and widths become UI units.
  for (Line& line : placed.lines) {
    line.width /= s;
    line.height /= s;
    line.ascent /= s;
    for (LineRun& run : line.runs) {
      run.x /= s;
      run.top /= s;
      run.width /= s;
    }
  }
  return placed;
}

void Text::Draw(Renderer& renderer, const Canvas& canvas) {
  const Color color = drawColor();
  if (_text.empty() || color.a <= 0.0f) return;
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const float s = PixelScale();
  const float wrap = _horizontalOverflow == HorizontalWrapMode::Wrap ? rt->rect().width * s : -1.0f;
  const Layout& raw = LayoutAt(s, wrap);
  if (raw.lines.empty()) return;

  const Transform& t = transform();
  // The element's own scale relative to the layout's. On a canvas of 2 pixels per unit, an element
  // shown at half size gets 1 / 2 = 0.5, and the cached layout is reused as it is.
  const float rel = std::fabs(t.lossyScale().y) * canvas.PixelsPerWorldUnit() / s;
  if (rel <= 0.0f) return;
  const float rotation = t.rotation();
  const Vector2 pivot = canvas.WorldToScreen(t.position());

  // Cull against the text's own extent (it may overflow its rect).
  float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
  bool first = true;
  ForEachPlacedLine(raw, s, [&](const Line& line, float dx, float dy) {
    for (const LineRun& run : line.runs) {
      const float x = run.x + dx, top = run.top + dy, bottom = top - line.height;
      if (first) { x0 = x; x1 = x + run.width; y0 = bottom; y1 = top; first = false; }
      x0 = std::min(x0, x);
      x1 = std::max(x1, x + run.width);
      y0 = std::min(y0, bottom);
      y1 = std::max(y1, top);
    }
  });
  // `first` is still set when no line shows or the lines hold no runs.
  if (first || x1 <= x0 || y1 <= y0) return;
  QuadPlacement extent;
  extent.position = pivot;
  extent.size = {(x1 - x0) * rel, (y1 - y0) * rel};
  // The rect's pivot as a fraction of the text's extent: with x0 = -20 and x1 = 60 it is 20 / 80 =
  // 0.25. It may fall outside 0 to 1.
  extent.pivot = {-x0 / (x1 - x0), -y0 / (y1 - y0)};
  extent.rotation = rotation;
  if (!OnScreen(extent, renderer)) return;

  // Whole-pixel positions suit only text that is neither scaled nor turned. The remainder makes a
  // full turn count as none.
  const bool snap = std::fabs(rel - 1.0f) < 1e-4f && std::fabs(std::remainder(rotation, 360.0f)) < 1e-4f;
  const Color tint = tintColor();
  static TextRun tr;  // reused, so drawing a frame of text does not allocate
  ForEachPlacedLine(raw, s, [&](const Line& line, float dx, float dy) {
    for (const LineRun& run : line.runs) {
      tr.text.assign(run.text);
      tr.font.family.assign(_font);
      tr.font.size = run.pixelSize;
      tr.font.bold = run.bold;
      // A markup colour is multiplied by the tint but takes its fade from the drawn colour's
      // alpha; other runs use the drawn colour as it is.
      tr.color = run.hasColor ? Color{run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b, run.color.a * color.a}
                              : color;
      // The offset is still in unscaled, unturned layout pixels; pivot, scale and rotation go to
      // the renderer beside it.
      tr.position = pivot + Vector2{run.x + dx, run.top + dy};
      if (snap) tr.position = {std::round(tr.position.x), std::round(tr.position.y)};
      tr.pivot = pivot;
      tr.scale = rel;
      tr.rotation = rotation;
      renderer.DrawText(tr);
    }
  });
}

}  // namespace ka
