// ComponentAnimator: the shared run of the attention animators (scale pulses, punches, swings,
// turns, size and colour flashes, picture flips, waypoint walks).
//
// Each member captures its element's start value on creation, then plays cycles — out to its
// animation value and back — with a rest between them, until stopped. Stopping always puts the
// element back to the start value. With `_animateOnPause` the tweens and every wait run in real
// time, so the animation keeps playing while the game's time scale is 0.
//
// A member fills in three steps: Capture (on creation: find the target, store the start value),
// BuildCycle (the tweens of one cycle) and BuildRestore (the tweens that put the start value back).
#pragma once
#include "platform/scene/component.h"
#include "platform/time/routine.h"
#include "platform/tween/ease.h"
#include "platform/tween/sequence.h"

namespace ka {

class ComponentAnimator : public Component {
 public:
  // ---- Settings ------------------------------------------------------------------------------
  Ease _ease = Ease::OutSine;
  float _startDelay = 0.0f;
  /// One half of the cycle (there, and back).
  float _duration = 0.4f;
  /// Rest between the end of one cycle and the start of the next.
  float _nextAnimationDelay = 1.0f;
  bool _repeat = true;
  bool _animateOnStart = false;
  bool _animateOnPause = false;

  /// Captures the start value.
  void Awake() override;
  /// Starts by itself when so set.
  void Start() override;
  /// Switching the object off ends the run (the engine stops its routine) and puts the start
  /// value back, so a later StartAnimation begins afresh.
  void OnDisable() override;

  /// Starts a run, unless one is in progress.
  void StartAnimation();
  /// Stops the run and puts the element back at its start value; nothing if never started.
  void StopAnimation();

  bool Animating() const { return _animating; }
  /// Seconds from the start of one cycle to the start of the next.
  virtual float CycleWait() const { return 2.0f * _duration + _nextAnimationDelay; }

  const char* TypeName() const override { return "ComponentAnimator"; }

 protected:
  /// Finds the target on the own object and stores its start value.
  virtual void Capture() = 0;
  /// Adds the tweens of one cycle.
  virtual void BuildCycle(Sequence& sequence) = 0;
  /// Adds the tweens that put the start value back (zero-length unless a member says otherwise).
  virtual void BuildRestore(Sequence& sequence) = 0;
  /// The waypoint members begin their first cycle at once.
  virtual bool HasStartDelay() const { return true; }

  bool _animating = false;
  RoutineHandle _animationCoroutine = 0;
  Sequence _animationSequence;

 private:
  Routine Run();
  /// Ends the current sequence (first jumping to its end with `completePrevious`), then plays a
  /// new one in the run's time mode, built by `build`.
  template <class Build> void Replace(Build build, bool completePrevious);
};

}  // namespace ka
