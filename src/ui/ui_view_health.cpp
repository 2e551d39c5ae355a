#include "ui/ui_view_health.h"

#include "actors/player_controller.h"
#include "platform/scene/transform.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/image.h"

namespace ka {

void UIViewHealth::Update() {
  const int health = PlayerController::Instance ? PlayerController::Instance->GetHealth() : 0;
  if (health != _healthShown) Show(health);
}

void UIViewHealth::Show(int health) {
  const int before = _healthShown;
  _healthShown = health;
  for (std::size_t i = 0; i < _heartImages.size(); ++i) {
    Image* heart = _heartImages[i];
    if (!heart) continue;
    const bool full = static_cast<int>(i) < health;
    heart->SetSprite(full ? _fullHeartSprite : _emptyHeartSprite);
    // Only a heart lost in play punches; a round's reset refills them quietly.
    const bool justLost = !full && before >= 0 && static_cast<int>(i) < before;
    if (justLost) Punch(i);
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
