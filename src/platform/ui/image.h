// Image: a sprite (or, without one, a plain block of colour) drawn into the rect.
//
//   Simple  the whole sprite stretched over the rect (or fitted inside it with preserveAspect).
//   Filled  only part of it: fillAmount (0–1) of the rect from fillOrigin — horizontally
//           (origin 0 left, 1 right), vertically (0 bottom, 1 top) or as a clock-hand sweep
//           (Radial360; origin 0 bottom, 1 right, 2 top, 3 left; clockwise unless set otherwise).
#pragma once
#include "platform/render/sprite.h"
#include "platform/scene/component.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout_interfaces.h"

namespace ka {

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin360 { Bottom, Right, Top, Left };

  Sprite* sprite() const { return _sprite; }
  void SetSprite(Sprite* sprite);
  Type type() const { return _type; }
  void SetType(Type type) { _type = type; }
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod method) { _fillMethod = method; }
  float fillAmount() const { return _fillAmount; }
  /// Clamped to [0, 1].
  void SetFillAmount(float amount);
  int fillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin) { _fillOrigin = origin; }
  bool fillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool preserve) { _preserveAspect = preserve; }

  /// The sprite's own size in UI units (its pixels at the canvas's reference pixels per unit).
  Vector2 NativeSize() const;
  /// Sizes the rect to NativeSize.
  void SetNativeSize();

  float GetPreferredSize(int axis) const override;

  void Draw(Renderer& renderer, const Canvas& canvas) override;
  const char* TypeName() const override { return "Image"; }

 private:
  /// The rect to draw in, fitted to the sprite's aspect when asked.
  Rect DrawRect() const;

  Sprite* _sprite = nullptr;
  PictureSize _pictureSize;  // what its picture is rasterised for
  Type _type = Type::Simple;
  FillMethod _fillMethod = FillMethod::Radial360;
  float _fillAmount = 1.0f;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
  bool _preserveAspect = false;
};

}  // namespace ka
