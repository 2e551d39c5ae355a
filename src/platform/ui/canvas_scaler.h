// CanvasScaler: sets the scale factor of the Canvas on its object.
//
//   ConstantPixelSize    the factor is `scaleFactor`.
//   ScaleWithScreenSize  the UI is designed at `referenceResolution` and scaled with the screen:
//     MatchWidthOrHeight blends the width ratio and the height ratio in log space by
//                        `matchWidthOrHeight` (0 width, 1 height, 0.5 both alike);
//     Expand             the smaller ratio (the whole reference area stays visible);
//     Shrink             the larger ratio.
#pragma once
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace ka {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode() const { return _uiScaleMode; }
  void SetUiScaleMode(ScaleMode mode) { _uiScaleMode = mode; Handle(); }
  float scaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float factor) { _scaleFactor = factor; Handle(); }
  Vector2 referenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 resolution) { _referenceResolution = resolution; Handle(); }
  ScreenMatchMode screenMatchMode() const { return _screenMatchMode; }
  void SetScreenMatchMode(ScreenMatchMode mode) { _screenMatchMode = mode; Handle(); }
  float matchWidthOrHeight() const { return _matchWidthOrHeight; }
  void SetMatchWidthOrHeight(float match) { _matchWidthOrHeight = match; Handle(); }
  float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
  void SetReferencePixelsPerUnit(float ppu) { _referencePixelsPerUnit = ppu; Handle(); }

  /// The factor these settings give a screen of `screenSize` pixels.
  float ScaleFactorFor(Vector2 screenSize) const;
  /// Applies the factor for the current screen to the canvas.
  void Handle();

  void OnEnable() override { Handle(); }
  void OnDisable() override;
  const char* TypeName() const override { return "CanvasScaler"; }

 private:
  ScaleMode _uiScaleMode = ScaleMode::ConstantPixelSize;
  float _scaleFactor = 1.0f;
  Vector2 _referenceResolution{800.0f, 600.0f};
  ScreenMatchMode _screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float _matchWidthOrHeight = 0.0f;
  float _referencePixelsPerUnit = 100.0f;
  bool _handling = false;
};

}  // namespace ka
