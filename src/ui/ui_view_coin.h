// UIViewCoin: the coin balance on screen. When the record's balance changes it counts from the
// number it shows to the new one over a given time, in game time.
#pragma once
#include "platform/scene/component.h"
#include "platform/time/routine.h"

namespace ka {

class Text;

class UIViewCoin : public Component {
 public:
  Text* _coinText = nullptr;  // set by the scene builder

  /// Shows the saved balance at once.
  void Start() override;

  /// Counts from the number shown now to SaveGameData.Coin over `duration` seconds (at once for
  /// 0); a count already running stops where it is and this one starts from there.
  void UpdateCoinText(float duration);

  /// The number shown now.
  int CoinAmount() const { return _coinAmount; }

  const char* TypeName() const override { return "UIViewCoin"; }

 private:
  void Show(int value);

  RoutineHandle _animationCoroutine = 0;
  int _coinAmount = 0;
};

}  // namespace ka
