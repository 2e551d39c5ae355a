// UITutorialPagePrefabs: the look of the tutorial screen — a panel over the game with three
// picture pages (steer and jump; kick and charge the ball; hit enemies and collect stars), the
// page indicators, previous / next arrows and the play button. The builder makes the screen's
// root under the UI canvas (UITutorial and its UIAnimator on it, the content the animator moves as
// its first child), wires the buttons and fills in the screen's fields; the scene builder hands
// the screen to the UIController, where UIGame finds it to open it with the first round.
//
// Laid out in the canvas's 1920 x 1080 reference units.
#pragma once
#include <string>

namespace ka {

class GameObject;
class UITutorial;

class UITutorialPagePrefabs {
 public:
  /// The indicator template's prefab (copied once per further page).
  static constexpr const char* kTutorialPageIndex = "Tutorial Page Index";
  static constexpr float kPageWidth = 1280.0f;
  static constexpr float kPageHeight = 600.0f;

  static void RegisterPrefabs();
  static UITutorial& BuildTutorialScreen(GameObject& screensRoot);
};

}  // namespace ka
