// UIFixture: a headless engine with input and a screen of 1280 x 720, the gestures a finger, a
// mouse and the back key make (each over the frames the event system needs to see it), and small
// builders for UI objects (ScaledCanvas also for fixtures of another base). UITestKit adds an EventSystem to the fixture's own scene, for tests that
// build their UI there; a test that loads a scene of its own brings its EventSystem with it.
// Header only: it is for test programs that link the UI layer.
#pragma once
#include <string>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/render/screen.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "testkit/engine_fixture.h"

namespace ka::test {

/// Makes `object` a screen-space canvas; with a reference resolution, scaled with the screen
/// (width and height matched half way, as the game does).
inline GameObject& ScaledCanvas(GameObject& object, Vector2 reference = {}) {
  object.AddComponent<Canvas>();
  if (reference.x > 0.0f) {
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution(reference);
    scaler.SetMatchWidthOrHeight(0.5f);
  }
  return object;
}

class UIFixture : public EngineFixture {
 protected:
  UIFixture() : _input(engine()) {
    Input::Reset();
    Screen::SetSize(1280, 720);
  }
  ~UIFixture() override { Input::Reset(); }

  /// A child rect with centred anchors.
  static RectTransform& MakeRect(GameObject& parent, const std::string& name, Vector2 size, Vector2 position = {}) {
    auto& rt = static_cast<RectTransform&>(parent.CreateChildAs<RectTransform>(name).transform());
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
  }

  /// The centre of an element on the screen, in pixels.
  static Vector2 CenterOf(const GameObject& object) {
    return static_cast<const RectTransform&>(object.transform()).WorldBounds().center();
  }
  /// The object at `path` under a component's object (a failure when there is none).
  static GameObject& Find(Component& under, const std::string& path) {
    GameObject* found = under.gameObject().Find(path);
    EXPECT_TRUE(found) << path;
    return *found;
  }

  /// Press and release the mouse at `p` over two frames.
  void Click(Vector2 p) {
    Input::InjectMouse(0, true, p);
    Step();
    Input::InjectMouse(0, false, p);
    Step();
  }
  /// A finger down and up at `p` over two frames.
  void Tap(Vector2 p, int finger = 0) {
    Input::InjectTouchBegin(finger, p);
    Step();
    Input::InjectTouchEnd(finger, p);
    Step();
  }
  void Tap(const GameObject& object) { Tap(CenterOf(object)); }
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
  /// The phone's back key, down and up over two frames.
  void BackKey() {
    Input::InjectKeyDown(KeyCode::Escape);
    Step();
    Input::InjectKeyUp(KeyCode::Escape);
    Step();
  }
  /// Lets screen animations finish (real time).
  void Settle() { Step(30); }

 private:
  InputSystem _input;
};

class UITestKit : public UIFixture {
 protected:
  UITestKit() { scene().CreateObject("EventSystem").AddComponent<EventSystem>(); }

  /// A canvas at the root of the fixture's scene (see ScaledCanvas).
  GameObject& MakeCanvas(const std::string& name = "Canvas", Vector2 reference = {}) {
    return ScaledCanvas(scene().CreateObjectAs<RectTransform>(name), reference);
  }
};

}  // namespace ka::test
