// UIViewHealth: the player's health as a row of hearts, full for each point left and empty for
// each one lost. A heart that empties gives a short punch and blinks back full a few times, so the
// hit is noticed.
#pragma once
#include <vector>

#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace ka {

class Image;
class Sprite;

class UIViewHealth : public Component {
 public:
  // ---- Settings (scene builder) --------------------------------------------------------------
  /// Left to right; one heart per health point at round start.
  std::vector<Image*> _heartImages;
  Sprite* _fullHeartSprite = nullptr;
  Sprite* _emptyHeartSprite = nullptr;

  /// Follows PlayerController's health.
  void Update() override;

  /// The health the hearts show now (-1 before the first frame).
  int HealthShown() const { return _healthShown; }
  /// Whether the heart (from the left) is blinking after it was lost.
  bool Flashing(std::size_t heart) const { return heart < _flashTimers.size() && _flashTimers[heart] > 0.0f; }

  /// The lost heart shows empty, then full, this many times, each half this long.
  static constexpr int kFlashes = 3;
  static constexpr float kFlashInterval = 0.08f;

  const char* TypeName() const override { return "UIViewHealth"; }

 private:
  void Show(int health);
  void Punch(std::size_t heart);
  void Flash(std::size_t heart);
  void UpdateFlashes();

  int _healthShown = -1;
  std::vector<Tween> _punches;  // one per heart
  std::vector<float> _flashTimers;  // per heart: real time left of its blinking
};

}  // namespace ka
