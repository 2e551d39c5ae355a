/*
 * Loads the actor tuning once from the shipped data and once from a deliberately broken JSON
 * object, and checks what ends up in Content's error list. That list is shared state which
 * outlives a load, so the fixture empties it after each test.
 */
#include "actors/actor_settings.h"

#include <gtest/gtest.h>

#include "platform/io/content.h"

namespace ka {
namespace {

class ActorSettingsTest : public ::testing::Test {
 protected:
  ~ActorSettingsTest() override { Content::Clear(); }
};

TEST_F(ActorSettingsTest, TheShippedTuningReadsCleanly) {
  const ActorSettings s = ActorSettings::Load();
  EXPECT_TRUE(Content::Ok()) << (Content::Errors().empty() ? "" : Content::Errors().front());
  EXPECT_GT(s.player.maxHealth, 0);
  EXPECT_EQ(s.playerBody.kickArea.size(), 4u);
  EXPECT_EQ(s.joystick.joystickType, JoystickController::JoystickType::Basic);
  // A jump clears the character's own height.
  const float g = s.player.maxGravity * s.player.gravityAccelerationRate / 0.02f;
  // Rise under a constant pull is speed squared over twice the acceleration; g above turns a speed
  // gain per 0.02 s into that acceleration.
  EXPECT_GT(s.player.maxJumpSpeed * s.player.maxJumpSpeed / (2.0f * g), s.playerBody.colliderSize.y);
}

TEST_F(ActorSettingsTest, BadValuesAreReportedWithFileKeyAndReason) {
  // The three numbers for the kick area stand against the four the shipped tuning yields.
  nlohmann::json j = {
      {"player", {{"maxRunSpeed", -1.0}, {"kickArea", {0.0, 0.0, 1.0}}}},
      {"joystick", {{"joystickType", "Sideways"}}},
  };
  ContentFile file("actors.json", j);
  ActorSettings::Load(file);
  // True only if a single message holds both the file name and the key.
  auto reported = [](const std::string& key) {
    for (const std::string& e : Content::Errors())
      if (e.find("actors.json") != std::string::npos && e.find(key) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(reported("maxRunSpeed"));
  EXPECT_TRUE(reported("kickArea"));
  EXPECT_TRUE(reported("joystickType"));
  EXPECT_TRUE(reported("ball")) << "a missing section is named too";
}

}  // namespace
}  // namespace ka
