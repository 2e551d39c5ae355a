#include "effects/component_animator.h"

namespace ka {

void ComponentAnimator::Awake() { Capture(); }

void ComponentAnimator::Start() {
  if (_animateOnStart) StartAnimation();
}

void ComponentAnimator::OnDisable() {
  if (_animating) StopAnimation();
}

void ComponentAnimator::StartAnimation() {
  if (_animating) return;
  const RoutineHandle handle = StartRoutine(Run());
  if (handle == 0) return;  // inactive object: the engine logged it, nothing runs
  _animationCoroutine = handle;
  _animating = true;
}

void ComponentAnimator::StopAnimation() {
  if (_animationCoroutine == 0) return;
  StopRoutine(_animationCoroutine);
  _animating = false;
  Replace([this](Sequence& s) { BuildRestore(s); }, false);
}

template <class Build>
void ComponentAnimator::Replace(Build build, bool completePrevious) {
  // Routines resume before tweens advance, so a cycle that is due to end this frame is finished
  // here rather than cut short.
  _animationSequence.Kill(completePrevious);
  _animationSequence = Sequence::Create();
  build(_animationSequence);
  _animationSequence.SetUpdate(_animateOnPause).SetTarget(this).Play();
}

Routine ComponentAnimator::Run() {
  if (HasStartDelay()) {
    if (_animateOnPause) co_await WaitForSecondsRealtime{_startDelay};
    else co_await WaitForSeconds{_startDelay};
  }
  for (;;) {
    Replace([this](Sequence& s) { BuildCycle(s); }, true);
    const float wait = CycleWait();
    if (_animateOnPause) co_await WaitForSecondsRealtime{wait};
    else co_await WaitForSeconds{wait};
    if (!_repeat) {
      StopAnimation();  // stops this very routine; nothing of it may run after
      co_return;
    }
  }
}

}  // namespace ka
