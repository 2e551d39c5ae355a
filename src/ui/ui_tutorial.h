// UITutorial: the tutorial pages over the game screen at the start of a round. The pages sit in a
// snap-scrolling view; indicators show the page, previous / next buttons turn it, and the play
// button on the last page closes the screen (through UIController::UIHide). Each page's widget
// animations run only while that page shows. While the screen is up the game is paused.
//
// The index, indicators, animations and play button follow the snap scroll's page, whether the
// page changed by a button or by a drag, and never leave the pages.
#pragma once
#include <vector>

#include "ui/ui_screen.h"
#include "ui/ui_tutorial_page_index_data.h"

namespace ka {

class GameObject;
class Image;
class RectTransform;
class UIScrollRectSnapScroll;

class UITutorial : public UIScreen {
 public:
  /// When the screen opens by itself: at the first round after each launch, or at every round.
  enum class DisplayType { FirstLaunch, Always };

  // ---- Settings ------------------------------------------------------------------------------
  DisplayType _displayType = DisplayType::FirstLaunch;
  /// Parent of the pages, one child per page.
  RectTransform* _tutorialPageContainer = nullptr;
  /// Parent of the page indicators; its first child is the indicator template.
  RectTransform* _tutorialPageIndexContainer = nullptr;
  GameObject* _previousTutorialPageButtonGameObject = nullptr;
  GameObject* _nextTutorialPageButtonGameObject = nullptr;
  /// Shown on the last page only.
  GameObject* _playGameButtonGameObject = nullptr;
  TutorialPageIndexData _tutorialPageIndexData;
  TutorialPageIndexData _selectedTutorialPageIndexData;

  UIController::UIType ScreenType() const override { return UIController::UIType::Tutorial; }
  const char* TypeName() const override { return "UITutorial"; }

  // ---- Hooks ---------------------------------------------------------------------------------
  /// Finds the animator and the snap scroll, then sets the pages up.
  void Awake() override;
  void Start() override;
  /// The keyboard turns the pages as the buttons do: ← and → the arrows, Enter the next page or,
  /// on the last one, play.
  void Update() override;

  // ---- Operations ----------------------------------------------------------------------------
  /// Called when a round starts: opens the screen when the tutorial is due.
  void DisplayTutorial();
  void FirstTutorialPage();
  void PreviousTutorialPage();
  void NextTutorialPage();
  void SetupTutorial();
  void StartAnimationsCurrentTutorialPage();
  void StopAllTutorialPageAnimations();
  /// The play button shows exactly on the last page.
  void CheckTutorialPage();
  void SetTutorialEnabled(bool value) { _tutorialEnabled = value; }

  // ---- Properties ----------------------------------------------------------------------------
  int CurrentTutorialPageIndex() const { return _currentTutorialPageIndex; }
  bool TutorialEnabled() const { return _tutorialEnabled; }
  int MaxTutorialPages() const { return _maxTutorialPages; }
  const std::vector<GameObject*>& TutorialPageList() const { return _tutorialPageList; }
  const std::vector<Image*>& TutorialPageIndexArray() const { return _tutorialPageIndexArray; }
  UIScrollRectSnapScroll* TutorialPageUIScrollRectSnapScroll() const { return _tutorialPageUIScrollRectSnapScroll; }

 protected:
  void AfterDisplay() override;
  void AfterHide() override;

 private:
  void ApplyIndicatorLooks();
  /// Index, indicators, animations and play button for `page`.
  void ShowPage(int page);
  /// The snap scroll turned to another page (a drag): follow it.
  void FollowSnapScroll(int page);

  bool _tutorialEnabled = true;
  UIScrollRectSnapScroll* _tutorialPageUIScrollRectSnapScroll = nullptr;
  int _maxTutorialPages = 1;
  int _currentTutorialPageIndex = 0;
  std::vector<GameObject*> _tutorialPageList;
  std::vector<Image*> _tutorialPageIndexArray;
};

}  // namespace ka
