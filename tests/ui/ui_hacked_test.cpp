// A tampered save file: the "Hacked" dialog comes up before the first frame and cannot be left.
#include <gtest/gtest.h>

#include "platform/scene/prefab.h"
#include "platform/ui/button.h"
#include "progress/save_game_controller.h"
#include "progress/save_test_support.h"
#include "screen_stack_kit.h"

namespace ka {
namespace {

// Writes a save, then edits a value without fixing its hash.
struct TamperedSave {
  TamperedSave() {
    Engine engine;
    Scene& s = engine.scenes().CreateScene("Setup");
    SaveGameController& store = test::MakeSaveStore(s);
    store.SaveGameData().Coin = 12;
    store.SaveGame();
    std::string text = test::ReadFile(folder.save());
    text.replace(text.find("\"Coin\": 12"), 10, "\"Coin\": 99");
    test::WriteFile(folder.save(), text);
  }
  test::TempDataFolder folder;
};

// The tampered file is written first (the first base), then the game is built over it.
class UIHackedTest : public TamperedSave, public test::ScreenStackKit {
 protected:
  UIHackedTest()
      : ScreenStackKit([](Scene& s, std::vector<Component*>& order) {
          GameObject& go = s.CreateObject("SaveGameController");
          order.push_back(&go.AddComponent<SaveGameController>());
        }) {}
};

TEST_F(UIHackedTest, TheHackedDialogShowsAndNothingDismissesIt) {
  using test::UIType;
  ASSERT_TRUE(SaveGameController::Instance && SaveGameController::Instance->Hacked());
  Step();  // before the first frame
  EXPECT_EQ(ui().ActiveUI(), UIType::Info);
  EXPECT_EQ(info->Info(), UIInfo::InfoType::Hacked);
  EXPECT_FALSE(ButtonOf(*info).interactable());
  EXPECT_FALSE(background->GetComponent<Button>()->enabled());

  Settle();
  BackKey();
  Tap({20, 20});                // the background
  Tap(ButtonPoint(*info));      // the OK button
  Settle();
  EXPECT_EQ(ui().ActiveUI(), UIType::Info);
  EXPECT_EQ(CurrentStack(), (std::vector<UIType>{UIType::Display, UIType::Info}));
}

}  // namespace
}  // namespace ka
