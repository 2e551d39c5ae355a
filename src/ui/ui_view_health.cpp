#include "ui/ui_view_health.h"

#include <algorithm>

#include "actors/player_controller.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"

namespace ka {

void UIViewHealth::Update() {
  const int health = PlayerController::Instance ? PlayerController::Instance->GetHealth() : 0;
  if (health != _healthShown) Show(health);
  UpdateFlashes();
}

void UIViewHealth::Show(int health) {
  const int before = _healthShown;
  _healthShown = health;
  for (std::size_t i = 0; i < _heartImages.size(); ++i) {
    Image* heart = _heartImages[i];
    if (!heart) continue;
    const bool full = static_cast<int>(i) < health;
    heart->SetSprite(full ? _fullHeartSprite : _emptyHeartSprite);
    if (full && i < _flashTimers.size()) _flashTimers[i] = 0.0f;  // refilled: no blink left over
    // Only a heart lost in play punches and blinks; a round's reset refills them quietly.
    const bool justLost = !full && before >= 0 && static_cast<int>(i) < before;
    if (justLost) {
      Punch(i);
      Flash(i);
    }
  }
}

void UIViewHealth::Flash(std::size_t heart) {
  if (_flashTimers.size() < _heartImages.size()) _flashTimers.resize(_heartImages.size(), 0.0f);
  _flashTimers[heart] = 2.0f * kFlashInterval * static_cast<float>(kFlashes);
}

void UIViewHealth::UpdateFlashes() {
  // Real time: the blink ends even if a screen stops the world right after the hit.
  const float dt = Time::UnscaledDeltaTime();
  for (std::size_t i = 0; i < _flashTimers.size(); ++i) {
    if (_flashTimers[i] <= 0.0f || !_heartImages[i]) continue;
    _flashTimers[i] = std::max(0.0f, _flashTimers[i] - dt);
    // Empty at once, then full in the second half of each blink.
    const float elapsed = 2.0f * kFlashInterval * static_cast<float>(kFlashes) - _flashTimers[i];
    const bool showFull = _flashTimers[i] > 0.0f && static_cast<int>(elapsed / kFlashInterval) % 2 == 1;
    _heartImages[i]->SetSprite(showFull ? _fullHeartSprite : _emptyHeartSprite);
  }
}

void UIViewHealth::Punch(std::size_t heart) {
  if (_punches.size() < _heartImages.size()) _punches.resize(_heartImages.size());
  // A punch settles on the scale it starts from: start each one from rest.
  _punches[heart].Kill();
  Transform& t = _heartImages[heart]->transform();
  t.SetLocalScale(Vector3::one());
  _punches[heart] = TransformTweens::PunchScale(t, {0.35f, 0.35f, 0.0f}, 0.35f, 8, 0.5f);
  _punches[heart].Play();
}

}  // namespace ka
