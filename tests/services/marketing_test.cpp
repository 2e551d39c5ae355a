/*
 * Checks the cross-promotion feature from three sides: parsing the game list, rewriting store
 * links, and the panel that fetches a list and an icon, shows a card and remembers taps.
 * MarketingTest builds the controllers piece by piece in Launch and tears them down in Quit while
 * the save folder stays, so one test can play several launches in a row. Good answers come from
 * the reference ad service; bad, slow or odd ones from CannedServer, an HTTP server on threads of
 * its own. MarketingOnTheMenuTest puts the same panel among the real menus and checks it in drawn
 * frames. Downloads finish over several engine steps, so tests step until the list or icon is in
 * before they look at the panel.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "debug/debug_log.h"
#include "platform/io/content.h"
#include "platform/device/application.h"
#include "platform/net/http_client.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite.h"
#include "platform/sdk/fake_analytics.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "testkit/ad_service_process.h"
#include "progress/save_test_support.h"
#include "services/ad_controller.h"
#include "services/analytics_controller.h"
#include "services/cross_promotion.h"
#include "services/cross_promotion_data.h"
#include "services/ui_marketing_controller.h"
#include "services/ui_privacy_controller.h"
#include "testkit/engine_fixture.h"
#include "testkit/pictures.h"
#include "testkit/watchdog.h"
#include "ui/menu_kit.h"
#include "ui/ui_controller.h"
#include "testkit/headless_drawing.h"
#include "testkit/ui_fixture.h"

namespace ka::test {
namespace {

using AgeRangeType = UIPrivacyController::AgeRangeType;
using CrossPromotionType = UIMarketingController::CrossPromotionType;
using UIType = UIController::UIType;

// The reference service's catalogue: Kick Arena is 3 on Android and 4 on iOS.
constexpr int kAndroidId = 3;
constexpr int kIOSId = 4;
// In catalogue order, which PidList is expected to keep, and also ascending: the tap test sorts
// the saved list before comparing it with this one.
const std::vector<int> kOtherAndroidGames{11, 21, 31};

// ---- Parsing ---------------------------------------------------------------------------------

std::string GameList(int count) {
  // Builds a well-formed list with Pids 1 to count, so the number of games is the one thing that
  // can make Parse refuse it. A count of 2 gives two objects with a single comma between them; 0
  // gives an empty list.
  std::string list;
  for (int i = 0; i < count; ++i)
    list += std::string(i ? "," : "") + R"({"Pid":)" + std::to_string(i + 1) + R"(,"ImageURL":"http://x/i.png"})";
  return R"({"CrossPromotionGameDataList":[)" + list + "]}";
}

// Pid 11 appears twice and must come back twice: Parse keeps duplicates and order, and leaves it
// to the controller to offer a game once. Unknown members such as Extra and Other are passed over,
// whatever their type.
TEST(CrossPromotionDataParse, ReadsTheListAndKeepsDefaultsForMissingMembers) {
  const auto data = CrossPromotionData::Parse(
      R"({"CrossPromotionGameDataList":[{"Pid":11,"ImageURL":"http://a/i.png","RedirectURL":"https://s/11"},)"
      R"({"Pid":21},{"Pid":11,"ImageURL":"http://b/i.png","Extra":[1,2]}],"Other":true})");
  ASSERT_TRUE(data);
  const std::vector<CrossPromotionGameData> expected{
      {11, "http://a/i.png", "https://s/11"}, {21, "", ""}, {11, "http://b/i.png", ""}};
  EXPECT_EQ(data->CrossPromotionGameDataList, expected);

  // An object without the list is a valid answer with no games, unlike the empty text refused
  // below.
  const auto empty = CrossPromotionData::Parse("{}");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->CrossPromotionGameDataList.empty());
  // Exactly kMaxGames is still accepted; the refusal cases try one more, so the two together pin
  // the limit.
  EXPECT_TRUE(CrossPromotionData::Parse(GameList(static_cast<int>(CrossPromotionData::kMaxGames))));
}

TEST(CrossPromotionDataParse, RefusesAnythingButTheExpectedShape) {
  // The brackets balance, so depth is the trouble here: a parser that recursed once per level with
  // no limit could run out of stack on 100000 of them.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // The two large Pids sit just outside a 32-bit int. 4294967296 is 2^32, which a plain narrowing
  // cast would turn into 0, and -2147483649 is one below the minimum. In the case with two games
  // the first is fine, so one bad entry must sink the whole list.
  const std::string cases[] = {
      "",
      "not json",
      R"({"CrossPromotionGameDataList":[{"Pid":11}])",  // cut short
      "[]",
      R"("text")",
      R"({"CrossPromotionGameDataList":{"Pid":11}})",
      R"({"CrossPromotionGameDataList":"11"})",
      R"({"CrossPromotionGameDataList":[11]})",
      R"({"CrossPromotionGameDataList":[null]})",
      R"({"CrossPromotionGameDataList":[{"Pid":"11"}]})",
      R"({"CrossPromotionGameDataList":[{"Pid":11.5}]})",
      R"({"CrossPromotionGameDataList":[{"Pid":true}]})",
      R"({"CrossPromotionGameDataList":[{"Pid":4294967296}]})",
      R"({"CrossPromotionGameDataList":[{"Pid":-2147483649}]})",
      R"({"CrossPromotionGameDataList":[{"Pid":11,"ImageURL":7}]})",
      R"({"CrossPromotionGameDataList":[{"Pid":11,"RedirectURL":null}]})",
      R"({"CrossPromotionGameDataList":[{"Pid":11},{"Pid":21,"ImageURL":["x"]}]})",
      GameList(static_cast<int>(CrossPromotionData::kMaxGames) + 1),
      deep,
  };
  // A refusal has to explain itself as well, so the error text is checked each time. The messages
  // quote at most 80 characters, which keeps the 200000-character case from flooding the output.
  for (const std::string& text : cases) {
    std::string error;
    EXPECT_FALSE(CrossPromotionData::Parse(text, &error)) << text.substr(0, 80);
    EXPECT_FALSE(error.empty()) << text.substr(0, 80);
  }
}

// On iOS a link that already holds mt=8 or a "?" query stays as it is. Otherwise "?mt=8" goes in
// before the first "&", so "id1&utm_campaign=x" becomes "id1?mt=8&utm_campaign=x", or at the end
// when there is no "&". An empty link stays empty, and off iOS nothing changes.
TEST(CrossPromotionStoreLink, AddsMt8OnlyOnIOSAndOnlyWhereTheRulesSay) {
  struct Case {
    const char* link;
    bool iOS;
    const char* opened;
  } cases[] = {
      {"https://apps.apple.com/app/id1?mt=8&utm_campaign=x", true, "https://apps.apple.com/app/id1?mt=8&utm_campaign=x"},
      {"https://apps.apple.com/app/id1&mt=8", true, "https://apps.apple.com/app/id1&mt=8"},
      {"https://apps.apple.com/app/id1", true, "https://apps.apple.com/app/id1?mt=8"},
      {"https://apps.apple.com/app/id1&utm_campaign=x", true, "https://apps.apple.com/app/id1?mt=8&utm_campaign=x"},
      {"https://apps.apple.com/app/id1?ls=1&at=1001", true, "https://apps.apple.com/app/id1?ls=1&at=1001"},
      {"", true, ""},
      {"https://play.google.com/store/apps/details?id=a", false, "https://play.google.com/store/apps/details?id=a"},
      {"https://apps.apple.com/app/id1", false, "https://apps.apple.com/app/id1"},
  };
  for (const Case& c : cases) EXPECT_EQ(UIMarketingController::StoreLink(c.link, c.iOS), c.opened) << c.link;
}

// ---- A server of fixed answers ---------------------------------------------------------------

/// Answers GETs on 127.0.0.1 with the reply set for the path (404 otherwise), each from a thread
/// of its own, so a test can play a service that sends whatever it likes, as slowly as it likes.
class CannedServer {
 public:
  // Tests fill this by position, as in {200, png, "image/png", 400}, so the order of the fields
  // matters. Trailing fields left out keep their defaults: JSON, sent without delay.
  struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    int delayMs = 0;
  };

  // Binds to port 0, so the system picks a free port and getsockname reads it back for the URL. If
  // any step fails, the URL stays empty and no thread starts; a test can assert on url() to
  // notice.
  CannedServer() {
    _fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_fd < 0 || bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(_fd, 16) != 0 ||
        getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    _url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    // Started last, once the socket and URL are set. By then the members declared further down,
    // which the thread also uses, have been constructed too.
    _thread = std::thread([this] { Serve(); });
  }
  // The order matters: raise the flag, wait for Serve, which itself waits for its answering
  // threads, then close the socket. Closing it earlier would leave Serve polling a descriptor that
  // might already belong to something else.
  ~CannedServer() {
    _stop = true;
    if (_thread.joinable()) _thread.join();
    if (_fd >= 0) close(_fd);
  }

  const std::string& url() const { return _url; }
  // The path is given without its query, as Answer cuts that off before looking it up. Setting a
  // path again replaces its reply, and the lock allows this while requests are being answered.
  void Set(const std::string& path, Reply answer) {
    std::lock_guard lock(_mutex);
    _answers[path] = std::move(answer);
  }

 private:
  void Serve() {
    std::vector<std::thread> answering;
    while (!_stop) {
      pollfd listening{_fd, POLLIN, 0};
      // The 20 ms limit lets the loop notice _stop when nobody connects; a timeout and an error
      // both just go round again.
      if (poll(&listening, 1, 20) <= 0) continue;
      const int client = accept4(_fd, nullptr, nullptr, SOCK_CLOEXEC);
      // The descriptor is captured by value because the local is gone by the time the thread runs.
      // From here on Answer owns it and closes it.
      if (client >= 0) answering.emplace_back([this, client] { Answer(client); });
    }
    // These threads use this object's members, so they must end before the destructor goes on.
    // Destroying a std::thread that is still joinable would also terminate the program.
    for (std::thread& t : answering) t.join();
  }

  void Answer(int client) {
    std::string request;
    char buffer[4096];
    // Reads up to the blank line that ends the headers, as a request may arrive in pieces. The 64
    // KB cap and the two-second wait stop a client that never finishes from holding the thread,
    // and so the destructor, for good.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      pollfd readable{client, POLLIN, 0};
      if (poll(&readable, 1, 2000) <= 0) break;
      const ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      request.append(buffer, static_cast<std::size_t>(n));
    }
    // "GET /path?query HTTP/1.1"
    const std::size_t start = request.find(' ');
    // The path ends at the query or the next space. For "GET /huge?pid=3 HTTP/1.1" start is 3 and
    // end is 9, which gives the five characters "/huge". A request with no such parts gives an
    // empty path and so normally a 404.
    const std::size_t end = start == std::string::npos ? start : request.find_first_of(" ?", start + 1);
    const std::string path = end == std::string::npos ? std::string() : request.substr(start + 1, end - start - 1);
    Reply answer{404, "not found", "text/plain"};
    {
      // The reply is copied out and the lock dropped before the delay, so a slow answer holds up
      // neither the other answers nor Set.
      std::lock_guard lock(_mutex);
      if (auto it = _answers.find(path); it != _answers.end()) answer = it->second;
    }
    // Sleeps in slices of 10 ms so that a long delay ends soon after _stop is raised.
    for (int waited = 0; waited < answer.delayMs && !_stop; waited += 10)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Each connection carries one answer. Content-Length is taken from the real body, so a reply
    // made to be wrong is wrong in its content and not in its HTTP framing.
    const std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " Canned\r\nContent-Type: " +
                            answer.contentType + "\r\nContent-Length: " + std::to_string(answer.body.size()) +
                            "\r\nConnection: close\r\n\r\n" + answer.body;
    // send may take just part of the data, so the loop carries on from what has been sent.
    for (std::size_t sent = 0; sent < out.size();) {
      // MSG_NOSIGNAL turns writing to a client that has gone into an error return; the SIGPIPE
      // raised otherwise would by default end the test program.
      const ssize_t n = send(client, out.data() + sent, out.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    close(client);
  }

  int _fd = -1;
  std::string _url;
  // Written by the destructor and read by the serving and answering threads, hence atomic.
  std::atomic<bool> _stop{false};
  std::thread _thread;
  std::mutex _mutex;
  // Guarded by _mutex: tests write it while answering threads read it.
  std::map<std::string, Reply> _answers;
};

/// The PNG signature and an IHDR of the given size, then bytes that are no image data.
std::string BrokenPng(std::uint32_t width, std::uint32_t height) {
  // The length is spelled out because the text holds zero bytes, where a plain C string would end.
  // It is 8 bytes of signature, 4 of chunk length (13) and 4 of chunk name.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  // PNG numbers are big-endian, so the top byte goes first: 100000 is 0x000186A0 and is written as
  // 00 01 86 A0.
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xFF);
  return png + std::string(64, '\x5a');
}

// ---- The controller ---------------------------------------------------------------------------

/// The reference ad service, one for the whole program: it takes a while to bake its art.
AdServiceProcess& Service() {
  // Started by the first call and kept until the program exits, so a run of the parsing tests
  // alone never starts it.
  static AdServiceProcess service;
  return service;
}

// The bracket and used Pids are written to the save only when Launch makes the save store itself,
// and the host counts only when Launch makes the ad controller.
struct LaunchOptions {
  std::string host{};  // the ad service; empty: the reference service
  std::string path = "/crosspromotion?pid=";
  CrossPromotionType type = CrossPromotionType::Right;
  Application::PlatformType platform = Application::PlatformType::Android;
  AgeRangeType bracket = AgeRangeType::EighteenAndOlder;
  std::vector<int> usedPids{};
};

// A main menu as far as the panel needs it: save store, ad controller (settings only), age gate,
// analytics, the UI controller with the main menu on top, and the panel on a 1280x720 canvas,
// fetching from the reference ad service on 127.0.0.1 unless a test points it elsewhere.
class MarketingTest : public EngineFixture {
 protected:
  // Opened links are recorded here and reported as successful, so no browser is involved. Only log
  // messages with the panel's own prefix are kept, so lines from other parts don't disturb the
  // counts the tests make.
  MarketingTest() {
    Application::SetReachableForTesting(true);
    Application::SetUrlOpenerForTesting([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    Debug::SetListenerForTesting([this](DebugFile::LogType, std::string_view message) {
      if (message.starts_with("MARKETING: ")) warnings.emplace_back(message);
    });
  }
  // The handlers capture this fixture. The log listener is dropped here, while the vectors it
  // writes to still exist.
  ~MarketingTest() override {
    Debug::SetListenerForTesting({});
    Application::Reset();
    Content::Clear();
  }

  // Builds only the controllers whose Instance is not yet set, so a test can put its own in place
  // first. The panel and its canvas are built anew on each call, so launches in a row need a Quit
  // in between.
  UIMarketingController& Launch(const LaunchOptions& o = {}) {
    Application::SetPlatform(o.platform);
    if (!SaveGameController::Instance) {
      save = &MakeSaveStore(scene());
      save->SaveGameData().AgeRangeType = static_cast<int>(o.bracket);
      // Overwrites whatever list the store read from its file. A test that wants an earlier
      // launch's taps has to make the store itself before calling Launch.
      save->SaveGameData().CrossPromotionUsedPidList = o.usedPids;
    }
    if (!AdController::Instance) {
      GameObject& object = scene().CreateObject("Ad Controller");
      object.SetActive(false);  // settings only: its own set-up is not what is tested here
      ads = &object.AddComponent<AdController>();
      ads->_adServiceHost = o.host.empty() ? Service().url() : o.host;
      ads->_androidQuorvaneId = kAndroidId;
      ads->_iOSQuorvaneId = kIOSId;
      // Set by hand, since the object stays inactive and its own start-up can't be counted on to
      // do it.
      AdController::Instance = ads;
    }
    if (!UIPrivacyController::Instance) {
      GameObject& object = scene().CreateObject("Privacy");
      auto& gate = object.AddComponent<UIPrivacyController>();
      gate.SetEnabled(false);  // the bracket is read on creation; its screen is not needed
    }
    if (!AnalyticsController::Instance) scene().CreateObject("Analytics").AddComponent<AnalyticsController>();
    if (!UIController::Instance) {
      ui = &scene().CreateObject("UI Controller").AddComponent<UIController>();
      ui->PushUI(UIType::MainMenu);
    }

    GameObject& canvas = scene().CreateObjectAs<RectTransform>("UI Canvas");
    canvas.SetActive(false);  // the panel wakes with the settings in place, as in the game
    ScaledCanvas(canvas, {1280, 720});
    UIMarketingController& controller = UIMarketingController::Build(canvas);
    controller._crossPromotionPath = o.path;
    controller._crossPromotionType = o.type;
    canvas.SetActive(true);
    menuCanvas = &canvas;
    return controller;
  }

  /// Ends this launch's panel and everything but the save file.
  void Quit() {
    // Covers the persistent scene too, so that objects kept across scene changes don't live on
    // into the next launch.
    for (Scene* s : {&scene(), &engine().scenes().persistent()}) {
      // The roots are collected first because destroying one changes the list that GetRoot
      // indexes.
      std::vector<GameObject*> roots;
      for (int i = 0; i < s->rootCount(); ++i) roots.push_back(&s->GetRoot(i));
      for (GameObject* root : roots) DestroyImmediate(root);
    }
    Step();
  }

  /// The list and the icon, whatever they bring, have arrived.
  bool Settle(UIMarketingController& c) {
    // Also true when the download failed or there was nothing to fetch; use Loaded where an icon
    // must really be there.
    return StepUntil([&] { return !c.Busy(); });
  }
  bool Loaded(UIMarketingController& c) {
    return StepUntil([&] { return c.CrossPromotionGameLoaded(); });
  }

  // The side panels slide along x and the bottom one along y, so this returns the coordinate that
  // moves.
  static float Position(UIMarketingController& c, CrossPromotionType type) {
    const Vector2 p = c.CrossPromotionRectTransform()->anchoredPosition();
    return type == CrossPromotionType::Bottom ? p.y : p.x;
  }
  /// A tap on the card, as the player makes it.
  static void Tap(UIMarketingController& c) {
    // A failed assertion here leaves only this helper; the calling test runs on with nothing
    // pressed.
    Button* button = c.CrossPromotionGameObject()->GetComponentInChildren<Button>();
    ASSERT_TRUE(button);
    button->Press();
  }
  /// The icon shown is the one downloaded for the selected game.
  static bool IconIsSelectedGames(UIMarketingController& c) {
    // Goes by the sprite's name, which carries the URL it was loaded from. That tells two icons
    // apart even when their bytes are the same.
    const Sprite* icon = c.CrossPromotionIconRawImage()->sprite();
    return icon && c.SelectedCrossPromotionGameData() &&
           icon->name() == "crosspromotion:" + c.SelectedCrossPromotionGameData()->ImageURL;
  }

  HttpClient http{&engine()};
  HeadlessDrawing drawing{engine(), {.passes = DrawingOptions::Passes::None}};  // icons really decode
  TempDataFolder data;
  FakeAnalytics analytics;
  // These point at objects owned by the scene. After Quit they dangle until a new launch sets them
  // again.
  SaveGameController* save = nullptr;
  AdController* ads = nullptr;
  UIController* ui = nullptr;
  GameObject* menuCanvas = nullptr;
  std::vector<std::string> opened;
  std::vector<std::string> warnings;
};

TEST_F(MarketingTest, OffersEveryOtherListedGameOnceAndNeverItself) {
  ASSERT_FALSE(Service().url().empty()) << "the reference ad service did not start";
  for (auto [platform, own] : {std::pair{Application::PlatformType::Android, kAndroidId},
                               std::pair{Application::PlatformType::IOS, kIOSId}}) {
    SCOPED_TRACE(Application::PlatformName(platform));
    UIMarketingController& c = Launch({.platform = platform});
    ASSERT_TRUE(Settle(c));
    // The service lists the asking game and one game twice.
    ASSERT_EQ(c.CrossPromotionData().CrossPromotionGameDataList.size(), 5u);
    // Five raw entries come down to three: the asking game and the repeated entry drop out, and
    // the order is kept.
    const std::vector<int> expected = own == kAndroidId ? kOtherAndroidGames : std::vector<int>{12, 22, 32};
    EXPECT_EQ(c.PidList(), expected);
    // Nothing has been tapped yet, so the available games are the whole list.
    EXPECT_EQ(c.AvailablePidList(), expected);
    ASSERT_TRUE(c.SelectedCrossPromotionGameData());
    EXPECT_NE(c.SelectedCrossPromotionGameData()->Pid, own);
    EXPECT_TRUE(c.CrossPromotionGameLoaded());
    EXPECT_TRUE(IconIsSelectedGames(c));
    EXPECT_TRUE(warnings.empty());
    Quit();
  }
}

TEST_F(MarketingTest, SlidesInOnlyOnceTheSelectedGamesIconHasLoaded) {
  UIMarketingController& c = Launch();
  // Stops at the first step that has the list, which leaves the test a moment before the icon
  // arrives; running on any longer would spoil the checks that follow.
  ASSERT_TRUE(StepUntil([&] { return !c.PidList().empty(); }));
  // The list is in and a game is chosen, but its icon is still on its way.
  ASSERT_TRUE(c.SelectedCrossPromotionGameData());
  ASSERT_FALSE(c.CrossPromotionGameLoaded());
  c.DisplayCrossPromotion();
  EXPECT_FALSE(c.CrossPromotionDisplayed());
  EXPECT_FALSE(c.CrossPromotionGameObject()->activeSelf());
  // A display that was refused must not be counted as seen.
  EXPECT_TRUE(analytics.events().empty());

  ASSERT_TRUE(Loaded(c));
  c.DisplayCrossPromotion();
  EXPECT_TRUE(c.CrossPromotionDisplayed());
  EXPECT_TRUE(c.CrossPromotionGameObject()->activeInHierarchy());
  EXPECT_EQ(analytics.events(), std::vector<std::string>{"UIMarketingCrossPromotionSaw"});
  // Long enough for the slide to finish, so the resting position can be compared exactly.
  RunFor(0.5f);
  EXPECT_FLOAT_EQ(Position(c, CrossPromotionType::Right), -8.0f);

  // A hide that picks a new game takes the panel away at once, and the next one waits for its icon.
  c.UpdateCrossPromotionGame();
  c.HideCrossPromotion();
  EXPECT_FALSE(c.CrossPromotionDisplayed());
  // No step has run since the hide, so this shows the panel jumps back rather than sliding out.
  EXPECT_FLOAT_EQ(Position(c, CrossPromotionType::Right), 85.0f);
  EXPECT_FALSE(c.CrossPromotionGameObject()->activeSelf());
  EXPECT_FALSE(c.CrossPromotionGameLoaded());
  c.DisplayCrossPromotion();
  EXPECT_FALSE(c.CrossPromotionDisplayed());
}

TEST_F(MarketingTest, EachSideHidesOffScreenAndShowsAtItsEdge) {
  struct Case {
    CrossPromotionType type;
    float hidden, shown;
  } cases[] = {{CrossPromotionType::Right, 85, -8}, {CrossPromotionType::Left, -85, 8}, {CrossPromotionType::Bottom, -85, 24}};
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.type));
    UIMarketingController& c = Launch({.type = k.type});
    EXPECT_FLOAT_EQ(Position(c, k.type), k.hidden);
    // Counts the variants switched on, inactive ones included in the search. It proves that one is
    // on; the positions tell whether it is the right one.
    int active = 0;
    for (CrossPromotion* variant : menuCanvas->GetComponentsInChildren<CrossPromotion>(/*includeInactive=*/true))
      active += variant->gameObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
    ASSERT_TRUE(Loaded(c));
    c.DisplayCrossPromotion();
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(Position(c, k.type), k.shown);
    c.HideCrossPromotion();
    EXPECT_FLOAT_EQ(Position(c, k.type), k.hidden);
    Quit();
  }
}

TEST_F(MarketingTest, ATappedGameIsRememberedAndNeverOfferedAgain) {
  std::set<int> tapped;
  // A pointer and not a reference, because the relaunch further down has to aim it at a new
  // controller.
  UIMarketingController* c = &Launch();
  for (std::size_t i = 0; i < kOtherAndroidGames.size(); ++i) {
    ASSERT_TRUE(Loaded(*c));
    c->DisplayCrossPromotion();
    ASSERT_TRUE(c->CrossPromotionDisplayed());
    ASSERT_TRUE(IconIsSelectedGames(*c));
    // Copied, as the tap moves the selection on and the pointer would no longer lead to the tapped
    // game.
    const CrossPromotionGameData game = *c->SelectedCrossPromotionGameData();
    EXPECT_FALSE(tapped.contains(game.Pid));
    Tap(*c);
    tapped.insert(game.Pid);
    EXPECT_EQ(opened.back(), game.RedirectURL);  // Android links open as they are
    EXPECT_EQ(analytics.events().back(), "UIMarketingCrossPromotionClicked");
    EXPECT_FALSE(c->CrossPromotionDisplayed());
    // Tapped and available games must add up to the three on offer: after the first tap, 2 + 1.
    EXPECT_EQ(std::set<int>(c->AvailablePidList().begin(), c->AvailablePidList().end()).size() + tapped.size(), 3u);
    for (int pid : c->AvailablePidList()) EXPECT_FALSE(tapped.contains(pid));

    if (i == 0) {
      // The next launch reads the tap from the save file.
      Quit();
      // Made before Launch on purpose: Launch would otherwise create the store and replace the
      // saved list with an empty one.
      save = &MakeSaveStore(scene());
      EXPECT_EQ(save->SaveGameData().CrossPromotionUsedPidList, std::vector<int>{game.Pid});
      c = &Launch();
      ASSERT_TRUE(Settle(*c));
      for (int pid : c->AvailablePidList()) EXPECT_NE(pid, game.Pid);
      EXPECT_EQ(c->AvailablePidList().size(), 2u);
    }
  }

  // Every game tapped: nothing more to show, in this launch and the next.
  ASSERT_TRUE(Settle(*c));
  // With no game left there is no icon to wait for, which is why the step above uses Settle and
  // not Loaded.
  EXPECT_TRUE(c->AvailablePidList().empty());
  c->DisplayCrossPromotion();
  EXPECT_FALSE(c->CrossPromotionDisplayed());
  Quit();
  save = &MakeSaveStore(scene());
  c = &Launch();
  ASSERT_TRUE(Settle(*c));
  EXPECT_EQ(c->PidList(), kOtherAndroidGames);
  EXPECT_TRUE(c->AvailablePidList().empty());
  c->DisplayCrossPromotion();
  EXPECT_FALSE(c->CrossPromotionDisplayed());
  // Saved in the order of the taps, which depends on the games picked, so a sorted copy is
  // compared.
  std::vector<int> used = save->SaveGameData().CrossPromotionUsedPidList;
  std::sort(used.begin(), used.end());
  EXPECT_EQ(used, kOtherAndroidGames);
}

TEST_F(MarketingTest, OnIOSATapOpensTheStoreLinkWithMt8) {
  UIMarketingController& c = Launch({.platform = Application::PlatformType::IOS});
  // iOS links of the catalogue: 12 has "&utm_campaign" and no "mt=8", 22 has no "&", 32 has "&" only.
  const std::map<int, std::string> expected{
      {12, "https://apps.apple.com/app/id1000000002?mt=8&utm_campaign=crosspromotion"},
      {22, "https://apps.apple.com/app/id1000000003?mt=8"},
      {32, "https://apps.apple.com/app/id1000000004?ls=1&at=1001"},
  };
  // Each tap uses up one game, so three rounds reach all three links in whatever order they are
  // picked. A Pid outside the map makes at() throw and fails the test.
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Loaded(c));
    c.DisplayCrossPromotion();
    // Read before the tap, which moves on to another game.
    const int pid = c.SelectedCrossPromotionGameData()->Pid;
    Tap(c);
    ASSERT_FALSE(opened.empty());
    EXPECT_EQ(opened.back(), expected.at(pid));
  }
}

TEST_F(MarketingTest, NeverShownToUnderThirteensOfflineOrOffTheMainMenu) {
  struct Case {
    const char* name;
    AgeRangeType bracket;
    bool offlineAtDisplay;
    UIType screen;
    bool shown;
  } cases[] = {
      {"13-17 on the main menu", AgeRangeType::ThirteenToSeventeen, false, UIType::MainMenu, true},
      {"under thirteen", AgeRangeType::YoungerThanThirteen, false, UIType::MainMenu, false},
      {"offline", AgeRangeType::EighteenAndOlder, true, UIType::MainMenu, false},
      {"options on top", AgeRangeType::EighteenAndOlder, false, UIType::Options, false},
      {"in a round", AgeRangeType::EighteenAndOlder, false, UIType::Game, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    UIMarketingController& c = Launch({.bracket = k.bracket});
    // Loading succeeds in every case, under thirteen included, so what is tested below is the
    // refusal to display and not a missing icon.
    ASSERT_TRUE(Loaded(c));
    if (k.screen != UIType::MainMenu) ui->PushUI(k.screen);
    Application::SetOffline(k.offlineAtDisplay);
    // Drops earlier events so that the count below belongs to this one display.
    analytics.Clear();
    c.DisplayCrossPromotion();
    EXPECT_EQ(c.CrossPromotionDisplayed(), k.shown);
    EXPECT_EQ(c.CrossPromotionGameObject()->activeSelf(), k.shown);
    EXPECT_EQ(analytics.events().size(), k.shown ? 1u : 0u);
    // Restored before the next case launches, since a launch made offline fetches nothing.
    Application::SetOffline(false);
    Quit();
  }

  // Offline at launch: nothing is asked for, and nothing shows when the network comes back.
  Application::SetOffline(true);
  UIMarketingController& c = Launch();
  EXPECT_FALSE(c.Busy());
  Application::SetOffline(false);
  RunFor(0.5f);
  EXPECT_TRUE(c.PidList().empty());
  c.DisplayCrossPromotion();
  EXPECT_FALSE(c.CrossPromotionDisplayed());
}

TEST_F(MarketingTest, ABadAnswerOrIconLeavesThePanelHiddenWithOneLogLine) {
  // Declared before the server, so it is destroyed after it and also covers a server that fails to
  // shut down.
  Watchdog watchdog(std::chrono::seconds(60), "launching with bad answers and icons");
  CannedServer server;
  ASSERT_FALSE(server.url().empty());
  const std::string icons = server.url();
  // A list with one valid game in which just the icon's path varies, so any failure comes from the
  // icon.
  auto list = [&](const std::string& imagePath) {
    return R"({"CrossPromotionGameDataList":[{"Pid":11,"ImageURL":")" + icons + imagePath +
           R"(","RedirectURL":"https://s/11"}]})";
  };
  std::string huge = R"({"CrossPromotionGameDataList":[)";
  // The 300 entries are each valid with nothing but a Pid, so their number is what gets the list
  // refused. With kMaxGames at 300 or more this case would no longer be a bad answer.
  for (int i = 0; i < 300; ++i) huge += std::string(i ? "," : "") + R"({"Pid":)" + std::to_string(i + 10) + "}";
  huge += "]}";
  server.Set("/wrong-types", {200, R"({"CrossPromotionGameDataList":[{"Pid":"11","ImageURL":5}]})"});
  server.Set("/huge", {200, huge});
  server.Set("/text-icon", {200, list("/icon.txt")});
  server.Set("/icon.txt", {200, "<html>not a picture</html>", "text/html"});
  server.Set("/broken-icon", {200, list("/broken.png")});
  server.Set("/broken.png", {200, BrokenPng(64, 64), "image/png"});
  server.Set("/giant-icon", {200, list("/giant.png")});
  // The header promises ten billion pixels, about 40 GB at four bytes each, while the file is
  // tiny. The size has to be refused from the header, before memory is asked for.
  server.Set("/giant.png", {200, BrokenPng(100000, 100000), "image/png"});
  // No reply is set for /nowhere.png, so the server answers 404.
  server.Set("/missing-icon", {200, list("/nowhere.png")});
  server.Set("/lying-icon", {200, list("/lying.png")});
  server.Set("/lying.png", {200, k43BytePng, "image/png"});

  struct Case {
    const char* name;
    std::string host;
    std::string path;
    bool listTaken;  // the list itself was fine; only its icon fails
    bool serviceDown = false;  // the ad controller says so, once for everything
  } cases[] = {
      {"body not JSON", Service().url(), "/test/bytes?n=64&pid=", false},
      {"answer 500", Service().url(), "/test/status?code=500&pid=", false},
      {"nothing listening", "http://127.0.0.1:9", "/crosspromotion?pid=", false, true},
      {"wrong types", server.url(), "/wrong-types?pid=", false},
      {"huge list", server.url(), "/huge?pid=", false},
      {"icon not a PNG", server.url(), "/text-icon?pid=", true},
      {"icon does not decode", server.url(), "/broken-icon?pid=", true},
      {"icon far too large", server.url(), "/giant-icon?pid=", true},
      {"icon missing", server.url(), "/missing-icon?pid=", true},
      {"icon whose chunk runs past its end", server.url(), "/lying-icon?pid=", true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    warnings.clear();
    UIMarketingController& c = Launch({.host = k.host, .path = k.path});
    ASSERT_TRUE(Settle(c));
    // Runs on a little after the panel has gone idle, so that a second log line or a retry would
    // show up in the checks.
    RunFor(0.2f);
    EXPECT_EQ(c.AvailablePidList().empty(), !k.listTaken);
    EXPECT_FALSE(c.CrossPromotionGameLoaded());
    c.DisplayCrossPromotion();
    EXPECT_FALSE(c.CrossPromotionDisplayed());
    EXPECT_FALSE(c.CrossPromotionGameObject()->activeSelf());
    // One line per failure. With the service down the panel itself logs none, as the ad controller
    // speaks for everything that depends on it.
    EXPECT_EQ(warnings.size(), k.serviceDown ? 0u : 1u) << (warnings.empty() ? "" : warnings.front());
    EXPECT_EQ(!ads->AdServiceOn(), k.serviceDown);
    Quit();
  }
}

TEST_F(MarketingTest, AnIconThatArrivesLateNeverReplacesTheNewerGamesIcon) {
  // A real icon's bytes, served once slowly (game 11) and once at once (game 21).
  auto fetch = HttpRequest::GetTexture(Service().url() + "/icons/bomber_bay.png");
  // Both icons are served from these same bytes, so they differ by URL and delay alone.
  fetch->SendWebRequest();
  ASSERT_TRUE(StepUntil([&] { return fetch->isDone(); }));
  ASSERT_TRUE(fetch->downloadHandler().isPng());
  const std::string png = fetch->downloadHandler().text();
  CannedServer server;
  server.Set("/list", {200, R"({"CrossPromotionGameDataList":[{"Pid":11,"ImageURL":")" + server.url() +
                                R"(/slow.png"},{"Pid":21,"ImageURL":")" + server.url() + R"(/fast.png"}]})"});
  // The 400 ms keep this icon on its way while the selection moves to game 21, whose icon comes at
  // once.
  server.Set("/slow.png", {200, png, "image/png", 400});
  server.Set("/fast.png", {200, png, "image/png"});

  UIMarketingController& c = Launch({.host = server.url(), .path = "/list?pid="});
  ASSERT_TRUE(StepUntil([&] { return !c.PidList().empty(); }));
  // Picks again until the wanted game comes up, without stepping the engine. It does nothing if
  // that game is already selected, and would loop forever for a Pid that is not on offer.
  auto pickUntil = [&](int pid) {
    while (c.SelectedCrossPromotionGameData()->Pid != pid) {
      c.UpdateCrossPromotionGame();
      c.HideCrossPromotion();
    }
  };
  pickUntil(11);
  // One step between the two picks, so that the slow icon's request can get under way before it is
  // overtaken.
  Step();
  pickUntil(21);
  ASSERT_TRUE(Loaded(c));
  // Real time, not game time, because the server's delay is real time: 700 ms leaves room for the
  // 400 ms answer to arrive and be dropped.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
  StepUntil([&] { return std::chrono::steady_clock::now() > until; });
  EXPECT_EQ(c.SelectedCrossPromotionGameData()->Pid, 21);
  EXPECT_TRUE(IconIsSelectedGames(c));
  c.DisplayCrossPromotion();
  EXPECT_TRUE(c.CrossPromotionDisplayed());
  // Dropping an outdated icon is normal and must not be logged as a failure.
  EXPECT_TRUE(warnings.empty());
}

TEST_F(MarketingTest, SettingsComeFromTheServicesFile) {
  GameObject& menu = scene().CreateObjectAs<RectTransform>("Menu");
  menu.SetActive(false);  // settings only: the panel never wakes
  UIMarketingController& c = UIMarketingController::Build(menu);
  // Starts from values that differ from the expected ones, so a Load that did nothing would fail.
  c._crossPromotionPath.clear();
  c._crossPromotionType = CrossPromotionType::Left;
  ContentFile file = ContentFile("services.json").Object("uiMarketingController");
  UIMarketingController::Load(file, c);
  EXPECT_EQ(c._crossPromotionPath, "/crosspromotion?pid=");
  EXPECT_EQ(c._crossPromotionType, CrossPromotionType::Right);
}

// ---- On the real main menu -------------------------------------------------------------------

// The menus with the panel wired to them as the game scene wires it, drawn headless; the
// picture lands in the build folder (menus_cross_promotion.png) for a look by eye.
class MarketingOnTheMenuTest : public MenuKit {
 protected:
  // The ad controller with its host and id is in place before the panel is built. The container is
  // already active here, unlike in Launch, so the panel may start fetching as soon as it exists.
  MarketingOnTheMenuTest() {
    Application::SetReachableForTesting(true);
    Scene& s = *engine().scenes().GetActiveScene();
    GameObject& object = s.CreateObject("Ad Controller");
    object.SetActive(false);
    AdController& ads = object.AddComponent<AdController>();
    ads._adServiceHost = Service().url();
    ads._androidQuorvaneId = kAndroidId;
    AdController::Instance = &ads;

    // Where the game puts the card: among the screens, under the dialogs.
    GameObject& canvas = *mainMenu->gameObject().parent();
    GameObject& container = canvas.CreateChildAs<RectTransform>("Cross Promotion");
    auto& stretched = static_cast<RectTransform&>(container.transform());
    // Anchors at opposite corners with no extra size make the container cover the whole canvas, so
    // the card's edge offsets are measured from the screen's edges.
    stretched.SetAnchors({0, 0}, {1, 1});
    stretched.SetSizeDelta({0, 0});
    // Taking the rate dialog's index puts the container just before it. Later siblings are drawn
    // on top, so the dialogs cover the card.
    container.SetSiblingIndex(rateGame->gameObject().GetSiblingIndex());
    marketing = &UIMarketingController::Build(container);
  }
  GameObject& Card() { return *marketing->CrossPromotionGameObject()->Find("Body/Card"); }
  /// The brightness (r + g + b) drawn at the card's middle in a frame drawn now.
  int DrawnAtCard() {
    // Frames are not drawn on their own in this fixture, so one has to be asked for before its
    // pixels are read.
    drawing.Render();
    const PixelBuffer pixels = drawing.Pixels();
    const Vector2 at = static_cast<RectTransform&>(Card().transform()).WorldBounds().center();
    // The canvas counts y from the bottom and the picture counts rows from the top, so a y of 200
    // lies in row 519.
    const auto p = pixels.At(static_cast<int>(at.x), 720 - 1 - static_cast<int>(at.y));
    return p[0] + p[1] + p[2];
  }

  HttpClient http{&engine()};
  HeadlessDrawing drawing{engine(), {.everyFrame = false}};  // draws only for the shot
  UIMarketingController* marketing = nullptr;
};

TEST_F(MarketingOnTheMenuTest, TheFirstMainMenuWaitsForThePromotionAndLaterOnesShowItAtOnce) {
  ui().DisplayUIMainMenu();
  // Until the list and its icon are in, the menu keeps looking and shows nothing.
  ASSERT_TRUE(StepUntil([&] {
    // Checked at every step of the wait, not just at its end: the panel must not be up while the
    // icon is missing.
    EXPECT_FALSE(marketing->CrossPromotionDisplayed() && !marketing->CrossPromotionGameLoaded());
    return marketing->CrossPromotionGameLoaded();
  }));
  // One full interval and a small margin, so the menu looks at least once after the icon came in.
  RunFor(UIMainMenu::kCrossPromotionCheckInterval + 0.05f);
  EXPECT_TRUE(marketing->CrossPromotionDisplayed()) << "shown at the next look";
  EXPECT_FALSE(mainMenu->FirstTimeMainMenuDisplayed());
  marketing->HideCrossPromotion();
  // Gives a menu that was still looking time to bring the panel back, which it must not do.
  RunFor(1.0f);
  EXPECT_FALSE(marketing->CrossPromotionDisplayed()) << "the wait ends once it has shown the promotion";

  // A round takes the panel away; back on the menu it shows at once.
  marketing->DisplayCrossPromotion();
  ASSERT_TRUE(marketing->CrossPromotionDisplayed());
  MenuKit::Tap(*mainMenu, "Content/Play Button");
  ASSERT_EQ(ui().ActiveUI(), UIType::Game);
  EXPECT_FALSE(marketing->CrossPromotionDisplayed());
  // Pausing is refused during the countdown, so this steps until it is enabled, giving up after
  // 600 steps.
  for (int i = 0; i < 600 && !ui().UIPause()->PauseEnabled(); ++i) Step();  // the start countdown
  ui().DisplayUIPause();
  Settle();
  ASSERT_TRUE(StepUntil([&] { return marketing->CrossPromotionGameLoaded(); }));  // a new game's icon
  ui().DisplayUIMainMenu();
  // Checked without a step in between: later menus show the panel straight away and don't wait for
  // a check.
  EXPECT_TRUE(marketing->CrossPromotionDisplayed());
}

TEST_F(MarketingOnTheMenuTest, TheMenuShowsThePanelOnceItsIconIsInAndATapOpensTheStore) {
  ASSERT_TRUE(drawing);
  ShowMainMenu();
  ASSERT_TRUE(StepUntil([&] { return marketing->CrossPromotionDisplayed(); }));
  EXPECT_TRUE(marketing->CrossPromotionGameLoaded());
  Settle();  // the slide and a pulse

  // Drawn on the screen's right edge, whole, beside the menu.
  const Rect card = static_cast<RectTransform&>(Card().transform()).WorldBounds();
  // The card must end at or before x = 1280 and begin past 1060, so it is fully on screen and
  // close to the right edge.
  EXPECT_GT(card.width, 120.0f);
  EXPECT_LE(card.x + card.width, 1280.0f);
  EXPECT_GT(card.x, 1280.0f - 220.0f);
  const std::string path = std::string(KA_BINARY_DIR) + "/menus_cross_promotion.png";
  // Removes an earlier run's picture, so a failed save can't leave an old one to be taken for new.
  std::filesystem::remove(path);
  drawing.Render();
  EXPECT_TRUE(drawing.Save(path));

  // Copied before the tap, which selects another game.
  const CrossPromotionGameData game = *marketing->SelectedCrossPromotionGameData();
  MenuKit::Tap(Card());
  ASSERT_FALSE(urls.empty());
  EXPECT_EQ(urls.back(), game.RedirectURL);
  EXPECT_FALSE(marketing->CrossPromotionDisplayed());
  EXPECT_EQ(record().CrossPromotionUsedPidList, std::vector<int>{game.Pid});

  // Off to the options and back: the panel goes with the menu and returns with another game.
  ASSERT_TRUE(StepUntil([&] { return marketing->CrossPromotionGameLoaded(); }));
  ui().DisplayUIOptions();
  Settle();
  EXPECT_FALSE(marketing->CrossPromotionDisplayed());
  ui().UIHide();
  Settle();
  ASSERT_EQ(ui().ActiveUI(), UIType::MainMenu);
  EXPECT_TRUE(marketing->CrossPromotionDisplayed());
  // The tapped game is used up, so the one that returns has to be different.
  EXPECT_NE(marketing->SelectedCrossPromotionGameData()->Pid, game.Pid);
}

TEST_F(MarketingOnTheMenuTest, ADialogDimsTheCardWithTheRestOfTheMenu) {
  ASSERT_TRUE(drawing);
  ShowMainMenu();
  ASSERT_TRUE(StepUntil([&] { return marketing->CrossPromotionDisplayed(); }));
  Settle();
  // The baseline, taken after the slide has settled so that both samples hit the same spot on the
  // card.
  const int bright = DrawnAtCard();
  confirm->QuitApplication();
  Settle();
  ASSERT_EQ(ui().ActiveUI(), UIType::Confirm);
  const int dimmed = DrawnAtCard();
  // Asks for a clear drop and not any small change: a brightness of 600 has to fall below 450.
  EXPECT_LT(dimmed, bright * 3 / 4) << "the card is drawn over the dialog's background";
  const std::string path = std::string(KA_BINARY_DIR) + "/menus_dialog_over_cross_promotion.png";
  std::filesystem::remove(path);
  // Saves the frame that DrawnAtCard has just drawn, so no further render is needed.
  EXPECT_TRUE(drawing.Save(path));
}

}  // namespace
}  // namespace ka::test
