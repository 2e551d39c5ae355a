#include "actors/keyboard_controls.h"

#include <algorithm>
#include <initializer_list>

#include "actors/actor_world.h"
#include "actors/joystick_controller.h"
#include "actors/player_controller.h"
#include "platform/device/application.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/scene/game_object.h"
#include "platform/time/time.h"
#include "platform/ui/graphic.h"

namespace ka {

namespace {

bool AnyKey(std::initializer_list<KeyCode> keys, bool (*test)(KeyCode)) {
  return std::any_of(keys.begin(), keys.end(), test);
}

}  // namespace

float KeyboardControls::SteerDirection() {
  const bool right = AnyKey({KeyCode::RightArrow, KeyCode::D}, &Input::GetKey);
  const bool left = AnyKey({KeyCode::LeftArrow, KeyCode::A}, &Input::GetKey);
  return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
}

void KeyboardControls::Update() {
  FadeOnScreenControls();
  JoystickController* joystick = JoystickController::Instance;
  // The system took the finger away (focus lost, app paused): it is up.
  if (_steering && !Input::FingerIdInUse(_fingerId)) _steering = false;

  const bool playing = ActorWorld::GamePlaying();
  const float direction = SteerDirection();
  if (!joystick || !joystick->JoystickEnabled() || !playing || direction == 0.0f) {
    if (_steering) EndSteering();
  } else if (!_steering) {
    BeginSteering(*joystick, direction);
  } else {
    const Vector2 target = FingerPosition(*joystick, direction);
    if (!(target == _lastPosition)) {
      Input::InjectTouchMove(_fingerId, target);
      _lastPosition = target;
    }
  }

  PlayerController* player = PlayerController::Instance;
  if (!playing || !player) return;
  if (AnyKey({KeyCode::UpArrow, KeyCode::W, KeyCode::Space}, &Input::GetKeyDown)) player->DoJump();
  if (AnyKey({KeyCode::K, KeyCode::J, KeyCode::X}, &Input::GetKeyDown)) player->DoKick();
}

void KeyboardControls::FadeOnScreenControls() {
  // Only the desktop build has a keyboard a player sits at; a phone's controls are the screen's.
  if (Application::platform() != Application::PlatformType::Editor) {
    _keysInUse = false;
  } else if (AnyKey({KeyCode::RightArrow, KeyCode::D, KeyCode::LeftArrow, KeyCode::A, KeyCode::UpArrow, KeyCode::W,
              KeyCode::Space, KeyCode::K, KeyCode::J, KeyCode::X},
             &Input::GetKeyDown)) {
    _keysInUse = true;
  }
  if (_keysInUse) {
    // A finger or the mouse on the screen wants the controls back; the keys' own steering finger
    // does not count.
    bool screenUsed = Input::GetMouseButtonDown(0);
    for (int i = 0; i < Input::touchCount() && !screenUsed; ++i) {
      const Touch t = Input::GetTouch(i);
      screenUsed = t.phase == Touch::TouchPhase::Began && t.fingerId < kFirstFingerId;
    }
    if (screenUsed) _keysInUse = false;
  }

  const float target = _keysInUse ? 0.0f : 1.0f;
  if (_controlsAlpha == target || !_onScreenControls) return;
  _controlsAlpha = Mathf::MoveTowards(_controlsAlpha, target, Time::UnscaledDeltaTime() / kFadeSeconds);
  // Gathered once per fade, not once per frame of it.
  if (_fading.empty()) _fading = _onScreenControls->GetComponentsInChildren<Graphic>(/*includeInactive=*/true);
  for (Graphic* g : _fading) {
    Color c = g->color();
    c.a = _controlsAlpha;
    g->SetColor(c);
  }
  if (_controlsAlpha == target) _fading.clear();
}

void KeyboardControls::OnDisable() {
  if (_steering) EndSteering();
}

Vector2 KeyboardControls::FingerPosition(const JoystickController& joystick, float direction) const {
  // Past the knob's travel, so the stick reads a full ±1, but inside the area that keeps a drag.
  const float knob = std::max(1.0f, joystick.KnobMovementRadiusInPixels());
  float reach = knob * 1.5f;
  if (!joystick.BoundlessJoystick())
    reach = std::min(reach, 0.95f * joystick.InputRadiusInPixels());
  reach = std::max(reach, knob);
  return _anchor + Vector2{direction * reach, 0.0f};
}

void KeyboardControls::BeginSteering(const JoystickController& joystick, float direction) {
  _fingerId = kFirstFingerId;
  while (Input::FingerIdInUse(_fingerId)) ++_fingerId;
  const Vector3 base = joystick.BasePosition();
  _anchor = {base.x, base.y};
  // A joystick that snaps to the first touch goes down at its centre and is pushed from there;
  // otherwise the finger goes down already pushed, as a quick thumb would.
  Vector2 start = FingerPosition(joystick, direction);
  const float tap = joystick.TapRadiusInPixels();
  if (joystick.SnapJoystickBaseToFirstTouch() || (start - _anchor).magnitude() > tap) start = _anchor;
  Input::InjectTouchBegin(_fingerId, start);
  _lastPosition = start;
  _steering = true;
}

void KeyboardControls::EndSteering() {
  Input::InjectTouchEnd(_fingerId, _lastPosition);
  _steering = false;
}

}  // namespace ka
