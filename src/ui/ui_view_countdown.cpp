/*
 * Polls the world's state each frame and turns it into a badge: a figure per whole second while a
 * countdown runs, then "GO!" for _goTime, then nothing. _counting carries the memory of a
 * countdown into the first playing frame, and _shown holds the current text so that Show runs once
 * per change.
 */
#include "ui/ui_view_countdown.h"

#include <cmath>

#include "core/world_controller.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/text.h"

namespace ka {
namespace {

using State = WorldController::GameStateType;

constexpr float kFigureFromScale = 1.8f;  // each second lands on the badge from big
constexpr float kGoFromScale = 0.5f;      // "GO!" bursts out from small
constexpr float kPopTime = 0.3f;

}  // namespace

void UIViewCountdown::Update() {
  const WorldController* world = WorldController::Instance;
  const State state = world ? world->CurrentGameState() : State::GameNotPlaying;
  if (state == State::GameStartAnimation || state == State::GameContinueAnimation) {
    _counting = true;
    _goTimer = 0.0f;
    const float left = state == State::GameStartAnimation ? world->CurrentGameStartAnimationTime()
                                                          : world->CurrentGameContinueAnimationTime();
    // At zero the last figure stays up until the state changes, so no "0" appears.
    if (left > 0.0f) {
      // Rounded up: 1.2 seconds left reads "2", exactly 1.0 reads "1".
      std::string figure = std::to_string(static_cast<int>(std::ceil(left)));
      if (figure != _shown) Show(figure, kFigureFromScale);
    }
    return;
  }
  const bool playing = state == State::GamePlaying || state == State::GameContinuePlaying;
  // _counting is cleared just below, so "GO!" fires once per countdown and not in every playing
  // frame.
  if (playing && _counting) {
    _goTimer = _goTime;
    Show(kGoText, kGoFromScale);
  }
  _counting = false;
  if (playing && _goTimer > 0.0f) {
    _goTimer -= Time::DeltaTime();
    if (_goTimer > 0.0f) return;
  }
  _goTimer = 0.0f;
  Hide();
}

void UIViewCountdown::Show(const std::string& text, float fromScale) {
  _shown = text;
  if (_countdownText) {
    // Read before the first SetFontSize, since later the text may hold the reduced "GO!" size.
    if (_figureFontSize <= 0.0f) _figureFontSize = _countdownText->fontSize();
    _countdownText->SetFontSize(text == kGoText ? _figureFontSize * _goFontScale : _figureFontSize);
    _countdownText->SetText(text);
  }
  if (!_displayGameObject) return;
  _displayGameObject->SetActive(true);
  // Game time, as the countdown: both hold while a screen stops the world.
  _pop.Kill();
  Transform& t = _displayGameObject->transform();
  t.SetLocalScale(Vector3::one() * fromScale);
  _pop = TransformTweens::Scale(t, 1.0f, kPopTime).SetEase(Ease::OutBack).Play();
}

void UIViewCountdown::Hide() {
  // Empty means nothing is up, which makes the call in every idle frame cheap.
  if (_shown.empty()) return;
  _shown.clear();
  _pop.Kill();
  if (_displayGameObject) _displayGameObject->SetActive(false);
}

}  // namespace ka
