// SpriteRenderer: a sprite placed by its transform, drawn by the world pass.
#include "platform/render/sprite_renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace ka {

namespace {
// Built on first use and kept in enabling order. The handles are weak, so an entry whose renderer
// has died reads null, and CollectActive skips it.
std::vector<Weak<SpriteRenderer>>& Enabled() {
  static std::vector<Weak<SpriteRenderer>> list;
  return list;
}
// Also sweeps out entries whose renderer is already gone, so the list is pruned at each enable,
// disable and destroy.
void Forget(const SpriteRenderer* r) {
  std::erase_if(Enabled(), [&](const Weak<SpriteRenderer>& w) { return !w || w.get() == r; });
}
}  // namespace

void SpriteRenderer::CollectActive(std::vector<SpriteRenderer*>& out) {
  for (const auto& w : Enabled())
    if (SpriteRenderer* r = w.get()) out.push_back(r);
}

void SpriteRenderer::OnEnable() {
  // Dropping an earlier entry first keeps one per renderer. Enabling again therefore moves it to
  // the end of the list.
  Forget(this);
  Enabled().emplace_back(this);
}
void SpriteRenderer::OnDisable() { Forget(this); }
void SpriteRenderer::OnDestroy() { Forget(this); }

Rect SpriteRenderer::bounds() const {
  if (!_sprite) return {};
  const Vector3 pos = transform().position();
  const Vector3 scale = transform().lossyScale();
  const Vector2 size = _sprite->worldSize();
  const float w = std::fabs(size.x * scale.x), h = std::fabs(size.y * scale.y);
  float px = _sprite->pivot().x, py = _sprite->pivot().y;
  // A flip and a negative scale cancel out, so the pivot is mirrored only when exactly one
  // applies. With position 0, width 1, pivot 0.2 and scale -2, w is 2 and px becomes 0.8, so the
  // box runs from -1.6 to 0.4.
  if (_flipX != (scale.x < 0)) px = 1.0f - px;
  if (_flipY != (scale.y < 0)) py = 1.0f - py;
  return {pos.x - px * w, pos.y - py * h, w, h};
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) const {
  TexturedQuad q;
  if (Quad(renderer, camera, q)) renderer.DrawTexture(q);
}

bool SpriteRenderer::Quad(Renderer& renderer, const Camera& camera, TexturedQuad& q) const {
  if (!_sprite || _color.a <= 0.0f) return false;
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  const float ppu = camera.PixelsPerUnit();
  const Vector2 world = _sprite->worldSize();
  q = TexturedQuad{};
  q.dest.position = camera.WorldToScreenPoint(t.position());
  // The size keeps the sign of the scale, unlike in bounds(), so only the flip flags adjust the
  // pivot below.
  q.dest.size = {world.x * scale.x * ppu, world.y * scale.y * ppu};
  q.dest.pivot = _sprite->pivot();
  // Mirroring turns the picture about its pivot, as a negative scale does.
  if (_flipX) q.dest.pivot.x = 1.0f - q.dest.pivot.x;
  if (_flipY) q.dest.pivot.y = 1.0f - q.dest.pivot.y;
  q.dest.rotation = t.rotation();
  q.flipX = _flipX;
  q.flipY = _flipY;
  q.tint = _color;
  // Off-screen sprites cost nothing.
  const auto corners = q.dest.Corners();
  // Smallest upright box around the four corners, which may be rotated.
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const auto& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  const Rect screen = camera.pixelRect();
  // Strict comparisons keep a sprite that just touches the screen edge. The test comes before the
  // texture request, so a culled sprite never asks for its picture.
  if (x1 < screen.xMin() || x0 > screen.xMax() || y1 < screen.yMin() || y0 > screen.yMax()) return false;
  const Vector2 drawn{std::fabs(q.dest.size.x), std::fabs(q.dest.size.y)};
  q.texture = _sprite->Texture(renderer, _pictureSize.For(_sprite, drawn, drawn), q.source, true);
  return q.texture != kNoTexture;
}

}  // namespace ka
