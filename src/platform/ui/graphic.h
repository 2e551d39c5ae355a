// Graphic: a UI component that draws into its RectTransform's rect (Image, Text) and may be the
// target of pointer raycasts.
//
// The colour drawn is colour × tint × (1, 1, 1, alpha multiplier): controls lay their transition
// look over a graphic through the tint (a pressed button darkens) and show or hide one through the
// alpha multiplier (a toggle's check mark), leaving the colour itself to the game.
#pragma once
#include "platform/math/color.h"
#include "platform/math/rect.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"

namespace ka {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color color() const { return _color; }
  void SetColor(Color color) { _color = color; }
  /// Whether pointer raycasts can hit this graphic.
  bool raycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target);

  Color tintColor() const { return _tint; }
  void SetTintColor(Color tint) { _tint = tint; }
  float alphaMultiplier() const { return _alphaMultiplier; }
  void SetAlphaMultiplier(float alpha) { _alphaMultiplier = alpha; }
  /// The colour as drawn.
  Color drawColor() const;

  /// The RectTransform of the object (nullptr if it was built with a plain Transform).
  RectTransform* rectTransform() const;

  /// Draws through `renderer`; `canvas` maps the world to the screen.
  virtual void Draw(Renderer& renderer, const Canvas& canvas) = 0;
  /// Whether the screen point hits this graphic, raycast target or not.
  virtual bool Raycast(Vector2 screenPoint) const;

  const char* TypeName() const override { return "Graphic"; }

 protected:
  /// Where `localRect` (in the element's local space) lands on the screen.
  QuadPlacement Placement(const Canvas& canvas, const Rect& localRect) const;
  /// Whether any part of the quad is on the screen.
  static bool OnScreen(const QuadPlacement& quad, const Renderer& renderer);

 private:
  Color _color = Color::white();
  Color _tint = Color::white();
  float _alphaMultiplier = 1.0f;
  bool _raycastTarget = true;
};

}  // namespace ka
