// UITestKit: a headless engine with input, tweens, an EventSystem and a screen of 1280 x 720, plus
// small builders for UI objects and pointer gestures.
#pragma once
#include <string>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/screen.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "testkit/engine_fixture.h"

namespace ka::test {

class UITestKit : public EngineFixture {
 protected:
  UITestKit() : _input(engine()) {
    Input::Reset();
    Screen::SetSize(1280, 720);
    scene().CreateObject("EventSystem").AddComponent<EventSystem>();
  }
  ~UITestKit() override { Input::Reset(); }

  /// A screen-space canvas; with a reference resolution, scaled with the screen (width and height
  /// matched half way, as the game does).
  GameObject& MakeCanvas(const std::string& name = "Canvas", Vector2 reference = {}) {
    GameObject& go = scene().CreateObjectAs<RectTransform>(name);
    go.AddComponent<Canvas>();
    if (reference.x > 0.0f) {
      auto& scaler = go.AddComponent<CanvasScaler>();
      scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
      scaler.SetReferenceResolution(reference);
      scaler.SetMatchWidthOrHeight(0.5f);
    }
    return go;
  }

  /// A child rect with centred anchors.
  static RectTransform& MakeRect(GameObject& parent, const std::string& name, Vector2 size, Vector2 position = {}) {
    auto& rt = static_cast<RectTransform&>(parent.CreateChildAs<RectTransform>(name).transform());
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
  }

  /// Press and release the mouse at `p` over two frames.
  void Click(Vector2 p) {
    Input::InjectMouse(0, true, p);
    Step();
    Input::InjectMouse(0, false, p);
    Step();
  }
  void Tap(Vector2 p, int finger = 0) {
    Input::InjectTouchBegin(finger, p);
    Step();
    Input::InjectTouchEnd(finger, p);
    Step();
  }
  /// A finger drag from `from` to `to` in `steps` moves, one frame each.
  void TouchDrag(Vector2 from, Vector2 to, int steps = 5, int finger = 0) {
    Input::InjectTouchBegin(finger, from);
    Step();
    for (int i = 1; i <= steps; ++i) {
      Input::InjectTouchMove(finger, Vector2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      Step();
    }
    Input::InjectTouchEnd(finger, to);
    Step();
  }

 private:
  InputSystem _input;
  TweenManager _tweens{&engine()};
};

}  // namespace ka::test
