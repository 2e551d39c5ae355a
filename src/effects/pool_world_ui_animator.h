// PoolWorldUIAnimator: the run of a pooled world-space pop-up ("+1" drifting up and fading over
// the arena). After a start delay it plays its moves, scale, rotation and colour, each in its own
// time window, and when the run's total time is over it restores its look and goes back to its
// pool. The two pop-up kinds differ only in how they start and which pool they return to.
//
// Moves are relative and blendable: they start from wherever the requester placed the pop-up and
// several at once add up. The position is not restored; the next user places the pop-up anew.
#pragma once
#include <vector>

#include "effects/pool_world_ui_image_and_text_position_animator_data.h"
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/scene/component.h"
#include "platform/time/routine.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"

namespace ka {

class ContentFile;
class Image;
class RectTransform;
class Text;

class PoolWorldUIAnimator : public Component {
 public:
  // ---- Found on creation ---------------------------------------------------------------------
  RectTransform* _rectTransform = nullptr;
  Image* _image = nullptr;  // the first on the object or its children, or none
  Text* _text = nullptr;    // the first on the object or its children, or none

  // ---- Settings (per pop-up template) --------------------------------------------------------
  bool _animateOnPause = false;
  float _startDelay = 0.0f;
  /// From the end of the start delay until the pop-up returns to its pool.
  float _totalDuration = 0.0f;
  bool _positionEnabled = false;
  std::vector<PoolWorldUIImageAndTextPositionAnimatorData> _multipleTargetPositionList;
  Vector3 _scaleSourcePosition{1.0f, 1.0f, 1.0f};  // local scale on creation
  bool _scaleEnabled = false;
  Vector3 _scale{1.0f, 1.0f, 1.0f};
  Ease _scaleEase = Ease::Linear;
  Vector2 _scaleDuration{};  // (start, end) window
  Vector3 _rotationSourcePosition{};  // Euler angles of the world rotation on creation
  bool _rotationEnabled = false;
  Vector3 _rotation{};
  Ease _rotationEase = Ease::Linear;
  Vector2 _rotationDuration{};
  Color _imageColorSource = Color::white();
  Color _textColorSource = Color::white();
  bool _colorEnabled = false;
  /// For image and text alike; its alpha gives fades.
  Color _color = Color::white();
  Ease _colorEase = Ease::Linear;
  Vector2 _colorDuration{};

  /// Finds the element, image and text, and stores the start look.
  void Awake() override;
  /// Brings every time window inside the run.
  void OnValidate() override;
  /// A pop-up switched off mid-run (its pool emptied around it) gets its start look back.
  void OnDisable() override;

  /// Ends the run early or at its end, restores the start look and returns to the pool; nothing
  /// if no run was ever started.
  void StopAnimationAndPool();

  bool Animating() const { return _animating; }

  /// Reads a pop-up template's settings (every key optional; bad values are reported).
  static void Load(ContentFile& file, PoolWorldUIAnimator& animator);
  /// Takes every setting of `other` (a template's copies all start alike); the parts found on
  /// creation and the start look stay this pop-up's own.
  void CopySettingsFrom(const PoolWorldUIAnimator& other);

  const char* TypeName() const override { return "PoolWorldUIAnimator"; }

 protected:
  /// Starts the run if none is in progress; false when one is.
  bool BeginRun();
  /// Gives the object back to its pool.
  virtual void ReturnToPool() = 0;

  bool _animating = false;
  RoutineHandle _animationCoroutine = 0;
  Sequence _positionAnimationSequence;
  Sequence _scaleAnimationSequence;
  Sequence _rotationAnimationSequence;
  Sequence _colorImageAnimationSequence;
  Sequence _colorTextAnimationSequence;

 private:
  Routine Run();
  void PlayPositions();
  void PlayScale();
  void PlayRotation();
  void PlayColors();
  /// Stops the run and every effect and puts back the start scale, rotation and colours.
  void StopEffects();
  /// A fresh sequence in `slot` holding `tween` at the start of `window`.
  void PlayWindow(Sequence& slot, Tween tween, Vector2 window, bool independent);
};

}  // namespace ka
