/*
 * Each playing frame, Update picks one input point, tests it against the area in force, turns its
 * offset from the base into XAxis and YAxis, shapes them by type and places the knob from the
 * result. A frame without an acceptable point ends in ResetJoystick, which centres the stick.
 * _playerIsTouchingJoystick carries the drag between frames and decides whether the stricter rules
 * for starting still apply. Awake adjusts the settings and Start measures the pixel radii, so
 * ApplySettings belongs before both.
 */
#include "actors/joystick_controller.h"

#include <cmath>
#include <limits>

#include "actors/actor_world.h"
#include "platform/input/input.h"
#include "platform/math/mathf.h"
#include "platform/scene/singleton.h"
#include "platform/time/time.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace ka {

JoystickController* JoystickController::Instance = nullptr;

namespace {

bool IsBoundless(JoystickController::JoystickType type) {
  using T = JoystickController::JoystickType;
  switch (type) {
    case T::BasicBoundless:
    case T::HorizontalBoundless:
    case T::VerticalBoundless:
    case T::DPadBoundless:
    case T::XPadBoundless:
    case T::DPadAndXpadBoundless: return true;
    default: return false;
  }
}

bool IsPad(JoystickController::JoystickType type) {
  // Relies on the enum's order: DPad and everything declared after it count as pads, so a new
  // non-pad type must go before DPad.
  return static_cast<int>(type) >= static_cast<int>(JoystickController::JoystickType::DPad);
}

}  // namespace

// Copies raw values only. The boundless flag and the limits between settings follow in
// CheckForBoundlessJoystick, the pixel radii in MeasureInPixels.
void JoystickController::ApplySettings(const Settings& s) {
  _joystickType = s.joystickType;
  _knobMovementRadius = s.knobMovementRadius;
  _inputRadius = s.inputRadius;
  _restrictInputStartToTap = s.restrictInputStartToTap;
  _tapRadius = s.tapRadius;
  _snapJoystickBaseToFirstTouch = s.snapJoystickBaseToFirstTouch;
}

JoystickController::~JoystickController() { ReleaseInstance(this, Instance); }

void JoystickController::Awake() {
  if (!ClaimInstance(this, Instance, /*survive=*/false)) return;
  _joystickControllerRectTransform = dynamic_cast<RectTransform*>(&transform());
  CheckForBoundlessJoystick();
}

void JoystickController::CheckForBoundlessJoystick() {
  if (IsBoundless(_joystickType)) {
    _boundlessJoystick = true;
    return;
  }
  _boundlessJoystick = false;
  // A start outside the input area would be dropped on the next frame. With sizes 180 and 120 at
  // scale 1, a tap 80 pixels out passes the 90 pixel tap radius but fails the 60 pixel input
  // radius.
  if (_tapRadius > _inputRadius) _tapRadius = _inputRadius;
  // A bounded stick keeps snapping only when starts are limited to the tap area; the boundless
  // return above leaves the setting alone.
  if (!_restrictInputStartToTap) _snapJoystickBaseToFirstTouch = false;
}

// True for exactly the settings under which CheckForBoundlessJoystick leaves snapping as it was
// set.
bool JoystickController::ShowSnapJoystickBaseToFirstTouch() const {
  return IsBoundless(_joystickType) || _restrictInputStartToTap;
}

void JoystickController::Start() { MeasureInPixels(); }

void JoystickController::MeasureInPixels() {
  const Canvas* canvas = Canvas::RootCanvasOf(gameObject());
  _canvasScaleFactor = canvas ? canvas->scaleFactor() : 1.0f;
  // The sizes are diameters, hence the half: 180 units at scale 1.5 give a radius of 135 pixels.
  _tapRadiusInPixels = _canvasScaleFactor * _tapRadius * 0.5f;
  _inputRadiusInPixels = _canvasScaleFactor * _inputRadius * 0.5f;
  _knobMovementRadiusInPixels = _canvasScaleFactor * _knobMovementRadius * 0.5f;
}

void JoystickController::EnableJoystick() { _joystickEnabled = true; }

void JoystickController::DisableJoystick() {
  // Centre the stick now, because Update returns early while disabled and would leave the knob
  // where it was.
  ResetJoystick();
  _joystickEnabled = false;
}

Vector3 JoystickController::BasePosition() const { return transform().position(); }

// ---- Every frame --------------------------------------------------------------------------------

void JoystickController::Update() {
  if (!_joystickEnabled || !ActorWorld::GamePlaying() || Time::TimeScale() == 0.0f) return;
  // The window was resized: the canvas scales the drawn joystick, so the radii follow it.
  if (const Canvas* canvas = Canvas::RootCanvasOf(gameObject()); canvas && canvas->scaleFactor() != _canvasScaleFactor)
    MeasureInPixels();
  // Zero means home is not remembered yet. This must run before the snap below moves the base, or
  // the base could not return.
  if (_snapJoystickBaseToFirstTouch && _originalPosition == Vector3{}) _originalPosition = BasePosition();

  Vector3 point;
  float distance = 0.0f;
  if (!PickInputPoint(point, distance)) return;
  _distanceBetweenTouchAndJoystick = distance;

  // A restricted start is held to the tap radius even on a boundless stick. Once the drag runs,
  // only the input radius limits it, or nothing if boundless.
  const bool areaOk = _restrictInputStartToTap && !_playerIsTouchingJoystick ? distance <= _tapRadiusInPixels
                      : _boundlessJoystick                                    ? true
                                                                              : distance <= _inputRadiusInPixels;
  if (!areaOk) {
    ResetJoystick();
    return;
  }

  // The base jumps under the finger, so this first frame reads centred; the axes move from the
  // next frame on, measured from the new base.
  if (!_playerIsTouchingJoystick && _snapJoystickBaseToFirstTouch) {
    transform().SetPosition(point);
    _playerIsTouchingJoystick = true;
    XAxis = 0.0f;
    YAxis = 0.0f;
    PlaceKnob(BasePosition());
  } else {
    _playerIsTouchingJoystick = true;
    if (_debugTouchLocationRectTransform) _debugTouchLocationRectTransform->SetPosition(point);
    if (_debugTouchLocationImage) _debugTouchLocationImage->SetColor(Color::green());
    const Vector3 base = BasePosition();
    const Vector2 offset{point.x - base.x, point.y - base.y};
    // Inside the knob's travel the axes are proportional: radius 30 and offset (15, 0) give (0.5,
    // 0). Beyond it only the heading counts: offset (60, 80) gives (0.6, 0.8).
    if (distance <= _knobMovementRadiusInPixels) {
      // A zero radius would divide by zero: the knob cannot travel, so the stick reads centred.
      XAxis = _knobMovementRadiusInPixels > 0.0f ? offset.x / _knobMovementRadiusInPixels : 0.0f;
      YAxis = _knobMovementRadiusInPixels > 0.0f ? offset.y / _knobMovementRadiusInPixels : 0.0f;
    } else {
      const Vector2 unit = offset.normalized();
      XAxis = unit.x;
      YAxis = unit.y;
    }
    // Shape before placing the knob, so it shows what the axes say; a vertical stick's knob stays
    // on the vertical line through the base.
    ApplyShaping();
    PlaceKnob(base + Vector3{XAxis * _knobMovementRadiusInPixels, YAxis * _knobMovementRadiusInPixels, 0.0f});
  }
  UpdateDirection();
}

// Takes the touch nearest the base, and the mouse only when there are no touches. On false the
// stick has already been reset, so the caller just returns.
bool JoystickController::PickInputPoint(Vector3& point, float& distance) {
  const Vector3 base = BasePosition();
  const int touches = Input::touchCount();
  if (touches > 0) {
    distance = std::numeric_limits<float>::max();
    bool found = false;
    for (int i = 0; i < touches; ++i) {
      const Touch touch = Input::GetTouch(i);
      // With restricted starts, a finger already down cannot slide in and begin a drag. A running
      // drag is not tied to a finger id: whichever touch is nearest steers.
      const bool considered =
          !_restrictInputStartToTap || _playerIsTouchingJoystick || touch.phase == Touch::TouchPhase::Began;
      if (!considered) continue;
      const Vector3 p{touch.position.x, touch.position.y, 0.0f};
      const float d = Vector3::Distance(p, base);
      if (d < distance) {  // on a tie the earlier touch stays
        distance = d;
        point = p;
        found = true;
      }
    }
    if (!found) {
      // Nothing may start a drag here; the area test below would refuse the largest distance.
      _distanceBetweenTouchAndJoystick = distance;
      ResetJoystick();
      return false;
    }
    return true;
  }

  const bool restrictedStart = _restrictInputStartToTap && !_playerIsTouchingJoystick;
  const bool down = Input::GetMouseButtonDown(0);
  // A restricted start passes only on the frame of the press; otherwise a held button is enough. A
  // button held while the pointer moves onto a restricted stick therefore resets it.
  if (!(down && restrictedStart)) {
    if (!(Input::GetMouseButton(0) || down) || restrictedStart) {
      ResetJoystick();
      return false;
    }
  }
  point = Input::mousePosition();
  point.z = 0.0f;
  distance = Vector3::Distance(point, base);
  return true;
}

// ---- Shaping and direction ----------------------------------------------------------------------

void JoystickController::ApplyShaping() {
  switch (_joystickType) {
    case JoystickType::DPad:
    case JoystickType::DPadBoundless: FourWay(); break;
    case JoystickType::DPadAndXPad:
    case JoystickType::DPadAndXpadBoundless:
      // Both axes must pass 0.2 to count as diagonal: (0.9, 0.15) becomes (1, 0), while (0.9, 0.3)
      // becomes (0.7, 0.7).
      if (Mathf::Abs(XAxis) > 0.2f && Mathf::Abs(YAxis) > 0.2f) {
        Diagonal();
      } else {
        FourWay();
      }
      break;
    case JoystickType::XPad:
    case JoystickType::XPadBoundless: Diagonal(); break;
    case JoystickType::Vertical:
    case JoystickType::VerticalBoundless: XAxis = 0.0f; break;
    case JoystickType::Horizontal:
    case JoystickType::HorizontalBoundless: YAxis = 0.0f; break;
    case JoystickType::Basic:
    case JoystickType::BasicBoundless: break;
  }
}

// The longer axis wins and snaps to full deflection; a tie goes to the vertical, so (0.5, 0.5)
// becomes (0, 1).
void JoystickController::FourWay() {
  if (Mathf::Abs(XAxis) > Mathf::Abs(YAxis)) {
    YAxis = 0.0f;
    XAxis = XAxis > 0.0f ? 1.0f : -1.0f;
  } else {
    XAxis = 0.0f;
    YAxis = YAxis > 0.0f ? 1.0f : -1.0f;
  }
}

// Only the signs survive: (0.9, -0.1) becomes (0.7, -0.7), a length of about 0.99, close to a full
// push.
void JoystickController::Diagonal() {
  XAxis = XAxis > 0.0f ? 0.7f : -0.7f;
  YAxis = YAxis > 0.0f ? 0.7f : -0.7f;
}

void JoystickController::UpdateDirection() {
  _joystickDirection = JoystickDirection::None;
  if (!IsPad(_joystickType) || !_playerIsTouchingJoystick) return;
  // Exact comparison works because FourWay and Diagonal assign these same literals. Change a value
  // there and it must change here too, or the direction stays None.
  if (XAxis == 1.0f) {
    _joystickDirection = JoystickDirection::Right;
  } else if (XAxis == -1.0f) {
    _joystickDirection = JoystickDirection::Left;
  } else if (YAxis == 1.0f) {
    _joystickDirection = JoystickDirection::Up;
  } else if (YAxis == -1.0f) {
    _joystickDirection = JoystickDirection::Down;
  } else if (XAxis == 0.7f && YAxis == 0.7f) {
    _joystickDirection = JoystickDirection::DiagonalUpRight;
  } else if (XAxis == 0.7f && YAxis == -0.7f) {
    _joystickDirection = JoystickDirection::DiagonalDownRight;
  } else if (XAxis == -0.7f && YAxis == 0.7f) {
    _joystickDirection = JoystickDirection::DiagonalUpLeft;
  } else if (XAxis == -0.7f && YAxis == -0.7f) {
    _joystickDirection = JoystickDirection::DiagonalDownLeft;
  }
}

// ---- Knob and reset -----------------------------------------------------------------------------

void JoystickController::PlaceKnob(Vector3 position) {
  if (_joystickKnobRectTransform) _joystickKnobRectTransform->SetPosition(position);
}

// Runs on every playing frame without input, so it must stay harmless when repeated. The base goes
// home before the knob is placed on it, and the touching flag is cleared before UpdateDirection,
// which then yields None.
void JoystickController::ResetJoystick() {
  // Home is only known once a playing frame has remembered it; before that the base stays put.
  if (_snapJoystickBaseToFirstTouch && !(_originalPosition == Vector3{})) transform().SetPosition(_originalPosition);
  _playerIsTouchingJoystick = false;
  PlaceKnob(BasePosition());
  XAxis = 0.0f;
  YAxis = 0.0f;
  UpdateDirection();
}

}  // namespace ka
