// SafeAreaFitter: keeps a rect stretched over its canvas inside the screen's safe area, so what
// is laid out in it (the HUD, the on-screen controls) stays clear of a phone's cut-outs. It
// follows the screen, the safe area and the canvas's scale as they change.
#pragma once
#include "platform/math/rect.h"
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace ka {

class Canvas;

class SafeAreaFitter : public Component {
 public:
  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }

  const char* TypeName() const override { return "SafeAreaFitter"; }

 private:
  void Fit();

  Rect _fittedArea;
  float _fittedScale = 0.0f;
  const Canvas* _fittedCanvas = nullptr;  // what the last fit was made for, so a frame with
  Vector2 _fittedScreen;                  // nothing changed costs a comparison
};

}  // namespace ka
