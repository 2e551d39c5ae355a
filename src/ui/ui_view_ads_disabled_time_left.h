// UIViewAdsDisabledTimeLeft: while the ad-free hour runs, a label on the main menu with the
// minutes left (UIGame counts them down); it stands where the ad-free-hour button stands, which
// is hidden meanwhile.
#pragma once
#include <string>

#include "platform/scene/component.h"

namespace ka {

class GameObject;
class Text;
class UIGame;

class UIViewAdsDisabledTimeLeft : public Component {
 public:
  // ---- Settings (scene builder) --------------------------------------------------------------
  UIGame* _uiGame = nullptr;
  /// Switched on while the label shows; a child, so this component keeps running.
  GameObject* _displayGameObject = nullptr;
  Text* _timeLeftText = nullptr;

  void Update() override;

  /// "Ad-free: 42 min"; under a minute reads "Ad-free: <1 min".
  static std::string TimeLeftText(int minutes);

  const char* TypeName() const override { return "UIViewAdsDisabledTimeLeft"; }

 private:
  int _minutesShown = -1;
};

}  // namespace ka
