// KeyboardControls: the desktop's keys beside the on-screen controls. ← → or A D steer by holding a
// finger on the joystick — a touch injected through the input layer at the joystick, moved to the
// side the keys point to — so the joystick reads the keys exactly as it reads a held drag. ↑, W or
// Space jump and K, J or X kick, as the two on-screen buttons do. Once these keys are used the
// on-screen controls fade out, and they come back on a touch or a mouse press.
#pragma once
#include <vector>

#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace ka {

class GameObject;
class Graphic;
class JoystickController;

class KeyboardControls : public Component {
 public:
  void Update() override;
  void OnDisable() override;

  /// The on-screen controls (their drawn parts fade as a whole).
  void SetOnScreenControls(GameObject* controls) { _onScreenControls = controls; }
  /// 1 while the on-screen controls show, 0 once faded out.
  float OnScreenControlsAlpha() const { return _controlsAlpha; }

  /// Whether the steering finger is down.
  bool Steering() const { return _steering; }
  int FingerId() const { return _fingerId; }

  const char* TypeName() const override { return "KeyboardControls"; }

  /// Steering fingers take ids from here up, clear of the few a real screen hands out.
  static constexpr int kFirstFingerId = 20;
  /// Seconds of real time the on-screen controls take to fade out or back.
  static constexpr float kFadeSeconds = 0.25f;

 private:
  static float SteerDirection();
  /// Where the finger goes for `direction`, from where it went down.
  Vector2 FingerPosition(const JoystickController& joystick, float direction) const;
  void BeginSteering(const JoystickController& joystick, float direction);
  void EndSteering();
  /// Follows what the player last used, the keys or the screen, with the on-screen controls.
  void FadeOnScreenControls();

  bool _steering = false;
  int _fingerId = -1;
  Vector2 _anchor;        // the joystick's base when the finger went down
  Vector2 _lastPosition;  // where the finger is now
  GameObject* _onScreenControls = nullptr;
  std::vector<Graphic*> _fading;  // the controls' graphics while they fade
  bool _keysInUse = false;
  float _controlsAlpha = 1.0f;
};

}  // namespace ka
