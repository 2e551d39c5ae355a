// SpriteRenderer: draws a Sprite at its object's transform, mirrored, tinted and sorted.
#pragma once
#include <vector>

#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/render/sprite.h"
#include "platform/scene/component.h"

namespace ka {

class Camera;
class Renderer;
struct TexturedQuad;

class SpriteRenderer : public Component {
 public:
  Sprite* sprite() const { return _sprite; }
  void SetSprite(Sprite* sprite) { _sprite = sprite; }
  bool flipX() const { return _flipX; }
  void SetFlipX(bool flip) { _flipX = flip; }
  bool flipY() const { return _flipY; }
  void SetFlipY(bool flip) { _flipY = flip; }
  Color color() const { return _color; }
  void SetColor(Color color) { _color = color; }
  /// Higher draws later (on top); equal orders draw in hierarchy order.
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { _sortingOrder = order; }
  /// A static sprite (the arena's walls and background) stays where it is; the world pass draws the
  /// static sprites under every other one once into a layer and copies that while nothing changes.
  bool isStatic() const { return _static; }
  void SetStatic(bool isStatic) { _static = isStatic; }

  /// World-space box of the sprite as drawn (unrotated), empty without a sprite.
  Rect bounds() const;

  /// Draws the sprite through `camera` (the world pass calls this in sorted order).
  void Draw(Renderer& renderer, const Camera& camera) const;
  /// The quad Draw draws; false when it draws nothing (no sprite, clear, off screen).
  bool Quad(Renderer& renderer, const Camera& camera, TexturedQuad& quad) const;

  /// Every enabled SpriteRenderer on an active object, in the order they were enabled.
  static void CollectActive(std::vector<SpriteRenderer*>& out);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "SpriteRenderer"; }

 private:
  Sprite* _sprite = nullptr;
  bool _flipX = false;
  bool _flipY = false;
  Color _color = Color::white();
  int _sortingOrder = 0;
  bool _static = false;
  mutable PictureSize _pictureSize;  // what its picture is rasterised for
};

}  // namespace ka
