// JoystickController: the on-screen joystick, a base with a knob that follows the finger (or the
// mouse). It turns the drag into two axes in -1..1, shaped by its type — free, horizontal only,
// vertical only, four-way, diagonal only or eight-way, each with a bounded input area or without —
// and, for the pad types, into one of eight directions. It works only while the round is playing
// and time runs; otherwise it keeps its last axes and knob.
//
// Positions are screen pixels (the base and knob sit in a screen-space canvas); the three sizes are
// canvas units, and half of each, scaled by the canvas, is the radius in pixels.
#pragma once
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"

namespace ka {

class Image;
class RectTransform;

class JoystickController : public Component {
 public:
  enum class JoystickType {
    Basic,
    BasicBoundless,
    Horizontal,
    HorizontalBoundless,
    Vertical,
    VerticalBoundless,
    DPad,
    DPadBoundless,
    XPad,
    XPadBoundless,
    DPadAndXPad,
    DPadAndXpadBoundless,
  };
  enum class JoystickDirection {
    None,
    Up,
    Down,
    Left,
    Right,
    DiagonalUpRight,
    DiagonalUpLeft,
    DiagonalDownRight,
    DiagonalDownLeft,
  };

  static JoystickController* Instance;

  struct Settings {
    JoystickType joystickType = JoystickType::Basic;
    float knobMovementRadius = 60.0f;
    float inputRadius = 180.0f;
    bool restrictInputStartToTap = false;
    float tapRadius = 180.0f;
    bool snapJoystickBaseToFirstTouch = false;
  };
  void ApplySettings(const Settings& settings);

  // Editor links.
  void SetKnob(RectTransform* knob) { _joystickKnobRectTransform = knob; }
  void SetDebugTouchLocation(RectTransform* marker, Image* image) {
    _debugTouchLocationRectTransform = marker;
    _debugTouchLocationImage = image;
  }

  ~JoystickController() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  float GetXAxis() const { return HasInput() ? XAxis : 0.0f; }
  float GetYAxis() const { return HasInput() ? YAxis : 0.0f; }
  bool HasInput() const { return _joystickEnabled && _playerIsTouchingJoystick; }
  JoystickDirection GetJoystickDirection() const { return _joystickDirection; }
  void EnableJoystick();
  void DisableJoystick();
  void CheckForBoundlessJoystick();
  bool ShowSnapJoystickBaseToFirstTouch() const;

  JoystickType GetJoystickType() const { return _joystickType; }
  bool BoundlessJoystick() const { return _boundlessJoystick; }
  bool JoystickEnabled() const { return _joystickEnabled; }
  bool PlayerIsTouchingJoystick() const { return _playerIsTouchingJoystick; }
  bool SnapJoystickBaseToFirstTouch() const { return _snapJoystickBaseToFirstTouch; }
  float TapRadius() const { return _tapRadius; }
  float KnobMovementRadiusInPixels() const { return _knobMovementRadiusInPixels; }
  float InputRadiusInPixels() const { return _inputRadiusInPixels; }
  float TapRadiusInPixels() const { return _tapRadiusInPixels; }
  float DistanceBetweenTouchAndJoystick() const { return _distanceBetweenTouchAndJoystick; }
  /// The base's position now, in screen pixels.
  Vector3 BasePosition() const;
  RectTransform* Knob() const { return _joystickKnobRectTransform; }

  const char* TypeName() const override { return "JoystickController"; }

  float XAxis = 0.0f;
  float YAxis = 0.0f;

 private:
  /// The three radii in screen pixels, from the canvas's scale factor.
  void MeasureInPixels();
  bool PickInputPoint(Vector3& point, float& distance);
  void ApplyShaping();
  void FourWay();
  void Diagonal();
  void PlaceKnob(Vector3 position);
  void ResetJoystick();
  void UpdateDirection();

  RectTransform* _joystickKnobRectTransform = nullptr;
  RectTransform* _joystickControllerRectTransform = nullptr;
  JoystickType _joystickType = JoystickType::Basic;
  bool _boundlessJoystick = false;
  float _knobMovementRadius = 60.0f;
  float _inputRadius = 180.0f;
  bool _restrictInputStartToTap = false;
  float _tapRadius = 180.0f;
  bool _snapJoystickBaseToFirstTouch = false;
  Vector3 _originalPosition;
  bool _playerIsTouchingJoystick = false;
  JoystickDirection _joystickDirection = JoystickDirection::None;
  float _canvasScaleFactor = 1.0f;
  float _tapRadiusInPixels = 0.0f;
  float _inputRadiusInPixels = 0.0f;
  float _knobMovementRadiusInPixels = 0.0f;
  float _distanceBetweenTouchAndJoystick = 0.0f;
  bool _joystickEnabled = true;
  RectTransform* _debugTouchLocationRectTransform = nullptr;
  Image* _debugTouchLocationImage = nullptr;
};

}  // namespace ka
