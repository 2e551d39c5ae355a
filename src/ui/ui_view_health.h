// UIViewHealth: the player's health as a row of hearts, full for each point left and empty for
// each one lost. A heart that empties gives a short punch so the hit is noticed.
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

  const char* TypeName() const override { return "UIViewHealth"; }

 private:
  void Show(int health);
  void Punch(std::size_t heart);

  int _healthShown = -1;
  std::vector<Tween> _punches;  // one per heart
};

}  // namespace ka
