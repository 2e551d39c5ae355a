/*
 * Carries a pop-up from its start back to its pool. BeginRun starts the Run routine, which waits
 * out the delay, starts the enabled effects, waits the total time and leaves through
 * StopAnimationAndPool. The effects sit in separate Sequence slots, so they can overlap and be
 * replaced one by one. StopEffects serves the finished run, the early stop and the switch-off
 * alike, putting back the look stored in Awake. Load fills a template's settings and
 * CopySettingsFrom hands them to its copies.
 */
#include "effects/pool_world_ui_animator.h"

#include <algorithm>
#include <string>

#include "effects/animator_targets.h"
#include "platform/io/content.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace ka {
namespace {

// A window of (0.5, 2) gives 1.5 seconds; one that ends before it starts gives 0 rather than a
// negative tween length.
float WindowLength(Vector2 window) { return std::max(window.y - window.x, 0.0f); }

/// Start and end each capped at `total`, then start at end.
Vector2 Capped(Vector2 window, float total) {
  // The end is settled first because the start is held to it. With a total of 3, (2, 5) becomes
  // (2, 3), and (4, 1) becomes (1, 1), an effect without length.
  const float end = std::min(window.y, total);
  return {std::min(std::min(window.x, total), end), end};
}

}  // namespace

// ---- Hooks -------------------------------------------------------------------------------------

void PoolWorldUIAnimator::Awake() {
  _rectTransform = AnimatorTargets::OwnRectTransform(*this);
  _image = GetComponentInChildren<Image>(true);
  _text = GetComponentInChildren<Text>(true);
  // The start look must be read before a run changes it, since StopEffects restores exactly these
  // values.
  _scaleSourcePosition = transform().localScale();
  _rotationSourcePosition = transform().eulerAngles();
  // Without an image or a text the stored colour stays white and goes unused, as StopEffects makes
  // the same test.
  if (_image) _imageColorSource = _image->color();
  if (_text) _textColorSource = _text->color();
}

void PoolWorldUIAnimator::OnValidate() {
  // Capping keeps the effects from outlasting the run that plays them. With a total of 0, a window
  // such as (0, 1) shrinks to (0, 0).
  _scaleDuration = Capped(_scaleDuration, _totalDuration);
  _rotationDuration = Capped(_rotationDuration, _totalDuration);
  _colorDuration = Capped(_colorDuration, _totalDuration);
  for (auto& move : _multipleTargetPositionList) {
    move.TotalDuration = _totalDuration;
    move.TargetPositionDuration = Capped(move.TargetPositionDuration, _totalDuration);
  }
}

void PoolWorldUIAnimator::OnDisable() {
  // A normal return has already cleared the flag when the pool switches the object off, so only a
  // run cut short from outside is stopped here.
  if (_animating) StopEffects();
}

// ---- The run -----------------------------------------------------------------------------------

bool PoolWorldUIAnimator::BeginRun() {
  // One run at a time: a second one would take over the sequence slots of the first.
  if (_animating) return false;
  const RoutineHandle handle = StartRoutine(Run());
  // The flag stays false after a failed start, so a later request can try again.
  if (handle == 0) return false;  // switched off: the engine logged it
  _animationCoroutine = handle;
  _animating = true;
  return true;
}

// With a delay of 0.5 and a total of 2, the pop-up goes back 2.5 seconds after its start. The
// waits use the same clock as the sequences; if they differed, a pause could end the run before
// its effects, or hold it open after them.
Routine PoolWorldUIAnimator::Run() {
  if (_animateOnPause) co_await WaitForSecondsRealtime{_startDelay};
  else co_await WaitForSeconds{_startDelay};
  if (_positionEnabled) PlayPositions();
  if (_scaleEnabled) PlayScale();
  if (_rotationEnabled) PlayRotation();
  if (_colorEnabled) PlayColors();
  if (_animateOnPause) co_await WaitForSecondsRealtime{_totalDuration};
  else co_await WaitForSeconds{_totalDuration};
  StopAnimationAndPool();  // stops this very routine; nothing of it may run after
}

void PoolWorldUIAnimator::PlayWindow(Sequence& slot, Tween tween, Vector2 window, bool independent) {
  // What the slot still holds, perhaps the restoring tween of the last run, must not work against
  // the new tween on the same property.
  slot.Kill();
  slot = Sequence::Create();
  slot.Insert(window.x, tween).SetUpdate(independent).SetTarget(this).Play();
}

// All moves share one sequence, each inserted at its own start time. The offsets are drawn here,
// so every run of the same pop-up gets new random extras.
void PoolWorldUIAnimator::PlayPositions() {
  _positionAnimationSequence.Kill();
  _positionAnimationSequence = Sequence::Create();
  for (const auto& move : _multipleTargetPositionList) {
    const Vector3 by = move.DrawOffset();
    _positionAnimationSequence.Insert(
        move.TargetPositionDuration.x,
        TransformTweens::BlendableMoveBy(transform(), by, WindowLength(move.TargetPositionDuration))
            .SetEase(move.TargetPositionEase));
  }
  _positionAnimationSequence.SetUpdate(_animateOnPause).SetTarget(this).Play();
}

// The scale is an end value, not a factor on the present one; StopEffects uses the same tween to
// go back to the start scale.
void PoolWorldUIAnimator::PlayScale() {
  PlayWindow(_scaleAnimationSequence,
             TransformTweens::Scale(transform(), _scale, WindowLength(_scaleDuration)).SetEase(_scaleEase),
             _scaleDuration, _animateOnPause);
}

void PoolWorldUIAnimator::PlayRotation() {
  PlayWindow(_rotationAnimationSequence,
             TransformTweens::Rotate(transform(), _rotation, WindowLength(_rotationDuration)).SetEase(_rotationEase),
             _rotationDuration, _animateOnPause);
}

void PoolWorldUIAnimator::PlayColors() {
  const float length = WindowLength(_colorDuration);
  // Image and text need a slot each: with a shared one, PlayWindow would kill the image's tween
  // when the text's starts.
  if (_image)
    PlayWindow(_colorImageAnimationSequence, AnimatorTargets::ColorTo(*_image, _color, length).SetEase(_colorEase),
               _colorDuration, _animateOnPause);
  if (_text)
    PlayWindow(_colorTextAnimationSequence, AnimatorTargets::ColorTo(*_text, _color, length).SetEase(_colorEase),
               _colorDuration, _animateOnPause);
}

// ---- Stopping ----------------------------------------------------------------------------------

void PoolWorldUIAnimator::StopEffects() {
  // Without this, a run stopped early would still wake after its wait and return the object a
  // second time.
  StopRoutine(_animationCoroutine);
  // Cleared before ReturnToPool switches the object off, so that OnDisable does not come back in
  // here.
  _animating = false;
  _positionAnimationSequence.Kill();
  // The start look comes back at once, in real time, whatever the run's time mode.
  PlayWindow(_scaleAnimationSequence, TransformTweens::Scale(transform(), _scaleSourcePosition, 0.0f), {}, true);
  // The empty window and zero length put the tween at the very start of its sequence. PlayWindow
  // also kills the run's own rotation effect, which therefore needs no separate Kill.
  PlayWindow(_rotationAnimationSequence, TransformTweens::Rotate(transform(), _rotationSourcePosition, 0.0f), {},
             true);
  if (_image)
    PlayWindow(_colorImageAnimationSequence, AnimatorTargets::ColorTo(*_image, _imageColorSource, 0.0f), {}, true);
  if (_text)
    PlayWindow(_colorTextAnimationSequence, AnimatorTargets::ColorTo(*_text, _textColorSource, 0.0f), {}, true);
}

void PoolWorldUIAnimator::StopAnimationAndPool() {
  if (_animationCoroutine == 0) return;
  // The look is restored before the object goes back, so the next user takes it out with its start
  // scale, rotation and colours.
  StopEffects();
  ReturnToPool();
}

// ---- Settings ----------------------------------------------------------------------------------

void PoolWorldUIAnimator::CopySettingsFrom(const PoolWorldUIAnimator& o) {
  // Settings are copied one by one, so a new setting must be added here too or the copies keep its
  // default. The windows arrive already capped by the template's Load.
  _animateOnPause = o._animateOnPause;
  _startDelay = o._startDelay;
  _totalDuration = o._totalDuration;
  _positionEnabled = o._positionEnabled;
  _multipleTargetPositionList = o._multipleTargetPositionList;
  _scaleEnabled = o._scaleEnabled;
  _scale = o._scale;
  _scaleEase = o._scaleEase;
  _scaleDuration = o._scaleDuration;
  _rotationEnabled = o._rotationEnabled;
  _rotation = o._rotation;
  _rotationEase = o._rotationEase;
  _rotationDuration = o._rotationDuration;
  _colorEnabled = o._colorEnabled;
  _color = o._color;
  _colorEase = o._colorEase;
  _colorDuration = o._colorDuration;
}

namespace {

// A missing key or an unknown name leaves `out` as it was.
void ReadEase(ContentFile& file, std::string_view key, Ease& out) {
  if (!file.Has(key)) return;
  std::string name;
  file.Read(key, name);
  if (auto ease = Easing::Parse(name)) out = *ease;
  else file.Error(key, "'" + name + "' is not an easing curve");
}

template <class T>
void ReadOptional(ContentFile& file, std::string_view key, T& out) {
  if (file.Has(key)) file.Read(key, out);
}

void ReadWindow(ContentFile& file, std::string_view key, Vector2& out) {
  if (!file.Has(key)) return;
  file.Read(key, out);
  // Only the sign is tested here; the order of the bounds and the run's length are left to
  // OnValidate.
  if (out.x < 0.0f || out.y < 0.0f) file.Error(key, "a time window must not be negative");
}

}  // namespace

void PoolWorldUIAnimator::Load(ContentFile& file, PoolWorldUIAnimator& a) {
  ReadOptional(file, "animateOnPause", a._animateOnPause);
  if (file.Has("startDelay")) file.Read("startDelay", a._startDelay, ContentFile::NotNegative);
  if (file.Has("totalDuration")) file.Read("totalDuration", a._totalDuration, ContentFile::NotNegative);
  if (file.Has("moves")) {
    // The key itself switches the effect on, as do "scale", "rotation" and "color" below; without
    // it the effect keeps its present state.
    a._positionEnabled = true;
    a._multipleTargetPositionList.clear();
    for (ContentFile& m : file.List("moves")) {
      PoolWorldUIImageAndTextPositionAnimatorData move;
      ReadOptional(m, "targetPosition", move.TargetPosition);
      if (m.Has("randomBufferType"))
        m.ReadEnum("randomBufferType", move.RandomBufferType, {"BetweenBothValues", "EitherValue"});
      ReadOptional(m, "randomX", move.RandomXBufferPosition);
      ReadOptional(m, "randomY", move.RandomYBufferPosition);
      ReadOptional(m, "randomZ", move.RandomZBufferPosition);
      move._randomBufferEnabled = m.Has("randomX") || m.Has("randomY") || m.Has("randomZ");
      ReadEase(m, "ease", move.TargetPositionEase);
      ReadWindow(m, "window", move.TargetPositionDuration);
      a._multipleTargetPositionList.push_back(move);
    }
  }
  if (file.Has("scale")) {
    a._scaleEnabled = true;
    ContentFile s = file.Object("scale");
    ReadOptional(s, "to", a._scale);
    ReadEase(s, "ease", a._scaleEase);
    ReadWindow(s, "window", a._scaleDuration);
  }
  if (file.Has("rotation")) {
    a._rotationEnabled = true;
    ContentFile r = file.Object("rotation");
    ReadOptional(r, "to", a._rotation);
    ReadEase(r, "ease", a._rotationEase);
    ReadWindow(r, "window", a._rotationDuration);
  }
  if (file.Has("color")) {
    a._colorEnabled = true;
    ContentFile c = file.Object("color");
    ReadOptional(c, "to", a._color);
    ReadEase(c, "ease", a._colorEase);
    ReadWindow(c, "window", a._colorDuration);
  }
  // Comes last because capping needs the total time and all windows, and each move takes its copy
  // of the total here.
  a.OnValidate();
}

}  // namespace ka
