// UIViewCountdown: the round's start and continue countdowns over the arena. While either runs it
// shows the whole seconds left ("2", "1"), and when play begins "GO!" for a moment, each figure
// popping in with a scale tween, so a frozen arena reads as a round about to begin.
#pragma once
#include <string>

#include "platform/scene/component.h"
#include "platform/tween/tween.h"

namespace ka {

class GameObject;
class Text;

class UIViewCountdown : public Component {
 public:
  // ---- Settings (scene builder) --------------------------------------------------------------
  /// The badge with its figure: on only while there is something to show.
  GameObject* _displayGameObject = nullptr;
  Text* _countdownText = nullptr;
  /// Game time "GO!" stays up once play begins.
  float _goTime = 0.6f;
  /// "GO!" in this share of the figures' size, so its three letters fit the badge.
  float _goFontScale = 0.6f;

  static constexpr const char* kGoText = "GO!";

  /// Follows WorldController's countdowns.
  void Update() override;

  /// What the badge shows now; empty while it is off.
  const std::string& TextShown() const { return _shown; }

  const char* TypeName() const override { return "UIViewCountdown"; }

 private:
  void Show(const std::string& text, float fromScale);
  void Hide();

  std::string _shown;
  float _figureFontSize = 0.0f;  // the size the builder gave the text, read on the first Show
  bool _counting = false;
  float _goTimer = 0.0f;
  Tween _pop;
};

}  // namespace ka
