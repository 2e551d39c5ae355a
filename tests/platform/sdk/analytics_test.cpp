/*
 * Checks that events go to the analytics service created last, and that the file-backed service
 * writes each one as a JSON object on its own line. Services register by being constructed, so a
 * test only declares one and sends through the static AnalyticsService.
 */
#include "platform/sdk/analytics_service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/sdk/fake_analytics.h"
#include "platform/sdk/json_lines_analytics.h"

namespace ka {
namespace {

class AnalyticsTest : public ::testing::Test {
 protected:
  AnalyticsTest() {
    // The test's name is part of the path, so tests running side by side do not share a folder;
    // what a broken-off run left behind is removed first.
    dir = std::filesystem::temp_directory_path() /
          ("ka_analytics_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    Files::SetDataFolder(dir.string());
  }
  ~AnalyticsTest() override {
    // The data folder is static state, so it is set back before the directory goes.
    Files::SetDataFolder({});
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(AnalyticsTest, AppendsOneJsonLinePerEventToTheDataFolder) {
  JsonLinesAnalytics analytics;
  // Holds a quote, a newline that would split the line if written raw, and the byte FF, which is
  // not valid UTF-8. The first two survive the round trip; the bad byte comes back as U+FFFD, the
  // bytes EF BF BD.
  const std::string odd = std::string("Quote\" new\nline \xff end");
  for (const std::string& name : {std::string("GameFirstPlay"), std::string("UIGame"), odd}) AnalyticsService::Send(name);

  EXPECT_EQ(JsonLinesAnalytics::FilePath(), (dir / "analytics.jsonl").string());
  const auto lines = Files::ReadAllLines(JsonLinesAnalytics::FilePath());
  ASSERT_TRUE(lines);
  ASSERT_EQ(lines->size(), 3u);  // the odd name stays on its line
  const std::regex iso(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)");
  std::vector<std::string> events;
  for (const std::string& line : *lines) {
    const auto json = Json::Parse(line);
    ASSERT_TRUE(json) << line;
    EXPECT_TRUE(std::regex_match(Json::Get<std::string>(*json, "time").value_or(""), iso)) << line;
    events.push_back(Json::Get<std::string>(*json, "event").value_or("?"));
  }
  EXPECT_EQ(events[0], "GameFirstPlay");
  EXPECT_EQ(events[1], "UIGame");
  EXPECT_EQ(events[2], "Quote\" new\nline \xEF\xBF\xBD end");
}

TEST_F(AnalyticsTest, GoesToTheNewestServiceAndNowhereWithoutOne) {
  AnalyticsService::Send("dropped");  // no service: nothing happens
  FakeAnalytics outer;
  {
    // Takes over from outer while it lives; when the block ends, events go to outer again.
    FakeAnalytics inner;
    AnalyticsService::Send("UIShop");
    EXPECT_EQ(inner.events(), std::vector<std::string>{"UIShop"});
  }
  AnalyticsService::Send("UITutorial");
  EXPECT_EQ(outer.events(), std::vector<std::string>{"UITutorial"});
  EXPECT_FALSE(std::filesystem::exists(dir / "analytics.jsonl"));
}

}  // namespace
}  // namespace ka
