/*
 * Start launches two routines that meet in one flag. The timer raises _timerDone after the minimum
 * display time, while the loader polls it once a frame beside the load's progress. Activation is
 * held back until both are ready, and the object goes when the load reports done.
 */
#include "core/load_scene_controller.h"

#include "platform/scene/scene_manager.h"
#include "platform/scene/singleton.h"
#include "platform/time/engine.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace ka {

LoadSceneController* LoadSceneController::Instance = nullptr;

LoadSceneController::~LoadSceneController() { ReleaseInstance(this, Instance); }

void LoadSceneController::Awake() {
  if (!ClaimInstance(this, Instance)) return;
  if (_velmoraLogoImage) {
    Color c = _velmoraLogoImage->color();
    c.a = 0.0f;
    _velmoraLogoImage->SetColor(c);
  }
}

void LoadSceneController::Start() {
  StartRoutine(LoadingSequence());
  StartRoutine(TimerSequence());
}

Routine LoadSceneController::LoadingSequence() {
  if (Image* logo = _velmoraLogoImage) {
    Tween::ToAlpha([logo] { return logo->color(); }, [logo](Color c) { logo->SetColor(c); }, 1.0f, _logoFadeTime)
        .SetTarget(logo)
        .Play();
  }
  _loading = Engine::Current()->scenes().LoadSceneAsync(_gameSceneName);
  if (!_loading) co_return;  // no such scene: logged by the scene manager
  _loading->allowSceneActivation = false;
  for (;;) {
    if (_loading->isDone()) {
      Destroy(&gameObject());
      co_return;
    }
    // Progress of 0.9 counts as loaded, since activation is still held back. Clearing the flag
    // makes this branch run once, while the loop goes on waiting for isDone.
    if (_loading->progress() >= 0.9f && _timerDone) {
      _timerDone = false;
      _loading->allowSceneActivation = true;
      ++_activationsAllowed;
    }
    co_await NextFrame{};
  }
}

Routine LoadSceneController::TimerSequence() {
  co_await WaitForSeconds{_minimumDisplayTime};
  _timerDone = true;
}

}  // namespace ka
