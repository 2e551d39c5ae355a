/*
 * Draws a sprite, or a block of colour without one, into the object's rect, and reports the
 * sprite's size to layout. Draw rejects on colour and fill first, then fits the rect, places it on
 * the screen, fetches the texture and ends in one of three renderer calls. NativeSize serves both
 * SetNativeSize and the preferred size, so the two agree.
 */
#include "platform/ui/image.h"

#include <cmath>

#include "platform/math/mathf.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace ka {

void Image::SetSprite(Sprite* sprite) {
  LayoutUtility::SetInput(*this, _sprite, sprite);  // its native size is the preferred size
}

void Image::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

Vector2 Image::NativeSize() const {
  if (!_sprite) return {};
  const Canvas* canvas = Canvas::RootCanvasOf(gameObject());
  const float reference = canvas ? canvas->referencePixelsPerUnit() : 100.0f;
  const float ppu = _sprite->pixelsPerUnit() > 0.0f ? _sprite->pixelsPerUnit() : 100.0f;
  // A sprite 200 pixels wide at 50 pixels per unit, with a reference of 100, comes out 400 units
  // wide.
  return _sprite->rect().size() * (reference / ppu);
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !_sprite) return;
  // The anchors must coincide first: the size delta is relative to the span between them, so it is
  // the whole size only when that span is zero.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(NativeSize());
}

float Image::GetPreferredSize(int axis) const {
  if (!_sprite) return 0.0f;
  const Vector2 s = NativeSize();
  return axis == 0 ? s.x : s.y;
}

Rect Image::DrawRect() const {
  const RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  if (!_preserveAspect || !_sprite || r.width <= 0.0f || r.height <= 0.0f) return r;
  const Vector2 s = _sprite->rect().size();
  if (s.x <= 0.0f || s.y <= 0.0f) return r;
  const float spriteRatio = s.x / s.y, rectRatio = r.width / r.height;
  const Vector2 pivot = rt->pivot();
  // The side with room to spare shrinks, and the pivot shares out the gap. A 2:1 sprite in a 100
  // by 100 rect with pivot.y 0.5 gets height 50, and y moves up by 25.
  if (spriteRatio > rectRatio) {
    const float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    const float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

void Image::Draw(Renderer& renderer, const Canvas& canvas) {
  const Color color = drawColor();
  if (color.a <= 0.0f) return;
  if (_type == Type::Filled && _fillAmount <= 0.0f) return;
  const Rect rect = DrawRect();
  const QuadPlacement dest = Placement(canvas, rect);
  // Only an exact zero is rejected here, so a negative size from a mirrored scale goes on to the
  // screen test.
  if (dest.size.x == 0.0f || dest.size.y == 0.0f || !OnScreen(dest, renderer)) return;

  TexturedQuad quad;
  quad.dest = dest;
  quad.tint = color;
  if (_sprite) {
    // At rest the rect has the canvas's scale alone; a scale animation under it draws that picture
    // scaled instead of rasterising a size for every step.
    const Vector3 rest = canvas.transform().lossyScale();
    const float k = canvas.PixelsPerWorldUnit();
    const Vector2 size = _pictureSize.For(_sprite, dest.size, {rect.width * rest.x * k, rect.height * rest.y * k});
    quad.texture = _sprite->Texture(renderer, size, quad.source, true);
    if (quad.texture == kNoTexture) return;
  }
  // Checked before the sprite, so a plain block can be partly filled too.
  if (_type == Type::Filled) {
    FilledQuad f;
    f.quad = quad;
    f.fillAmount = _fillAmount;
    f.fillOrigin = _fillOrigin;
    f.fillClockwise = _fillClockwise;
    f.fillMethod = _fillMethod == FillMethod::Horizontal ? FilledQuad::FillMethod::Horizontal
                   : _fillMethod == FillMethod::Vertical ? FilledQuad::FillMethod::Vertical
                                                         : FilledQuad::FillMethod::Radial360;
    renderer.DrawFilled(f);
  } else if (_sprite) {
    renderer.DrawTexture(quad);
  } else {
    renderer.DrawRect(ColoredQuad{dest, color});
  }
}

}  // namespace ka
