/*
 * Exercises the static Application settings, the opening of links and the check for a usable
 * network interface. An accepted link goes from OpenURL to an opener, which is the fixture's
 * recorder in one test and the system's own in another. Application state is shared by the whole
 * process, so the fixture resets it before and after a test. The interface check runs on made-up
 * lists.
 */
#include "platform/device/application.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/device/interface_list.h"
#include "platform/io/files.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

namespace fs = std::filesystem;

class ApplicationTest : public test::EngineFixture {
 protected:
  ApplicationTest() {
    Application::Reset();
    Application::SetUrlOpenerForTesting([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~ApplicationTest() override { Application::Reset(); }

  std::vector<std::string> opened;
};

TEST_F(ApplicationTest, OpensOnlyTheSchemesTheGameUses) {
  struct Case { const char* url; bool allowed; };
  // The scheme is compared without regard to case and has to match in full, so httpsx fails.
  // Percent-encoded characters pass where the raw ones are refused.
  const Case cases[] = {
      {"http://example.com", true},
      {"https://play.google.com/store/apps/details?id=com.velmora.kickarena", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"mailto:support@example.com?subject=Kick%20Arena%20Issue&body=Please%20tell%20us", true},
      {"market://details?id=com.velmora.kickarena", true},
      {"itms-apps://itunes.apple.com/app/id123", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"https", false},                       // no scheme separator
      {"//example.com", false},               // relative
      {" https://example.com", false},        // leading space: not a scheme
      {"-https://example.com", false},        // would read as an option
      {"https://example.com\n--help", false},  // control characters
      {"httpsx://example.com", false},
      // White space, quotes and control characters anywhere: a link carries them escaped.
      {"mailto:support@example.com?subject=Kick Arena Issue", false},
      {"https://example.com/a b", false},
      {"https://example.com/\tx", false},
      {"https://example.com/\"onclick=\"x", false},
      {"https://example.com/'x'", false},
      {"https://example.com/`id`", false},
      {"https://example.com/\x7f", false},
      {"https://example.com/\xc2\xa0x", false},      // a no-break space
      {"https://example.com/\xe2\x80\xaegpj.exe", false},  // a right-to-left override
      {"https://example.com/%20%22%27", true},
  };
  Log::SetEcho(false);
  for (const Case& c : cases) {
    opened.clear();
    EXPECT_EQ(Application::OpenURL(c.url), c.allowed) << c.url;
    EXPECT_EQ(opened.size(), c.allowed ? 1u : 0u) << c.url;
  }
  Log::SetEcho(true);
  // 19 is the number of rows marked false, so a new refused row must raise it.
  EXPECT_EQ(Logged(LogType::Warning).size(), 19u);  // every refusal says so
}

TEST_F(ApplicationTest, StoreLinksOpenTheStoresWebPagesOnTheDesktop) {
  // The market link keeps its id and moves to the store's web page, the itms-apps link changes its
  // scheme, and the mailto link passes through unchanged.
  EXPECT_EQ(Application::DesktopURL("market://details?id=com.x.y"),
            "https://play.google.com/store/apps/details?id=com.x.y");
  EXPECT_EQ(Application::DesktopURL("itms-apps://itunes.apple.com/app/id42"),
            "https://itunes.apple.com/app/id42");
  EXPECT_EQ(Application::DesktopURL("mailto:a@b.c"), "mailto:a@b.c");
}

// The real opener, with a stand-in xdg-open first on PATH that writes down its arguments.
TEST_F(ApplicationTest, SystemOpenerGetsTheUrlAsOneArgumentWithoutAShell) {
  // The process id keeps test processes that run at the same time out of one another's folder.
  const fs::path dir = fs::temp_directory_path() / ("ka_opener_" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path out = dir / "args.txt";
  const fs::path marker = dir / "pwned";
  {
    // The script writes the number of arguments, then the arguments, one per line. It writes to a
    // temporary name and renames the result, so the wait below can't find a half-written file. The
    // inner block closes the stream before the script is run.
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << ".tmp'\nmv '"
           << out.string() << ".tmp' '" << out.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);

  // Removes the fixture's recorder, so that OpenURL reaches the system opener.
  Application::SetUrlOpenerForTesting(nullptr);
  // A shell would split this at the semicolon and the ampersand, turn ${IFS} into a space and run
  // touch, which would create the marker. The URL holds no raw white space, as OpenURL would
  // refuse that.
  const std::string url = "https://example.com/?a=1;touch${IFS}" + marker.string() + "&b=$(id)";
  const bool ok = Application::OpenURL(url);
  // Restored before the assertion, because ASSERT_TRUE leaves the test on failure.
  setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(ok);

  // The script may still be running when OpenURL returns, so its file is awaited: 500 waits of 10
  // ms allow about five seconds.
  for (int i = 0; i < 500 && !fs::exists(out); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::ifstream in(out);
  std::string count, arg;
  std::getline(in, count);
  std::getline(in, arg);
  EXPECT_EQ(count, "1");
  EXPECT_EQ(arg, url);
  EXPECT_FALSE(fs::exists(marker));
  fs::remove_all(dir);
}

TEST_F(ApplicationTest, PlatformSettingAndQuit) {
  EXPECT_EQ(Application::platform(), Application::PlatformType::Android);
  EXPECT_EQ(Application::ParsePlatform("ios"), Application::PlatformType::IOS);
  EXPECT_EQ(Application::ParsePlatform("Editor"), Application::PlatformType::Editor);
  EXPECT_EQ(Application::ParsePlatform("android"), Application::PlatformType::Android);
  EXPECT_FALSE(Application::ParsePlatform("windows").has_value());
  EXPECT_FALSE(Application::ParsePlatform("").has_value());

  // The ignored Quit has to come first, while the flag is still false.
  Application::SetPlatform(Application::PlatformType::Editor);
  Application::Quit();
  EXPECT_FALSE(Application::quitRequested());  // a development run keeps going
  Application::SetPlatform(Application::PlatformType::IOS);
  Application::Quit();
  EXPECT_TRUE(Application::quitRequested());
}

TEST_F(ApplicationTest, IdentityAndDataFolder) {
  EXPECT_EQ(Application::productName(), "Kick Arena");
  EXPECT_FALSE(Application::version().empty());
  const fs::path dir = fs::temp_directory_path() / ("ka_data_" + std::to_string(getpid()));
  Files::SetDataFolder(dir.string());
  EXPECT_EQ(Application::persistentDataPath(), dir.string());
  Files::SetDataFolder("");
  fs::remove_all(dir);
}

TEST_F(ApplicationTest, FrameRateSettingsStayInRange) {
  EXPECT_EQ(Application::targetFrameRate(), -1);
  // Zero isn't kept as a rate but reads back as -1, the same as the default.
  Application::SetTargetFrameRate(0);
  EXPECT_EQ(Application::targetFrameRate(), -1);
  Application::SetTargetFrameRate(30);
  EXPECT_EQ(Application::targetFrameRate(), 30);
  // VSync counts are clamped to 0 through 4, so 7 gives 4 and -1 gives 0.
  Application::SetVSyncCount(7);
  EXPECT_EQ(Application::vSyncCount(), 4);
  Application::SetVSyncCount(-1);
  EXPECT_EQ(Application::vSyncCount(), 0);
}

// ---- Reachability ----------------------------------------------------------------------------

TEST(Reachability, NeedsANonLoopbackInterfaceThatIsUpWithAnAddress) {
  const unsigned up = IFF_UP | IFF_RUNNING;
  using test::FakeInterface;
  struct Case { const char* what; std::vector<FakeInterface> list; bool reachable; };
  // An AF_PACKET entry doesn't count as an address. Family -1 builds an entry whose ifa_addr is
  // null, so the check must cope with null before it reads a family.
  const std::vector<Case> cases = {
      {"nothing", {}, false},
      {"loopback only", {{"lo", AF_INET, up | IFF_LOOPBACK}, {"lo", AF_INET6, up | IFF_LOOPBACK}}, false},
      {"ethernet up", {{"lo", AF_INET, up | IFF_LOOPBACK}, {"eth0", AF_INET, up}}, true},
      {"ipv6 only", {{"wlan0", AF_INET6, up}}, true},
      {"down", {{"eth0", AF_INET, IFF_RUNNING}}, false},
      {"up, no carrier", {{"eth0", AF_INET, IFF_UP}}, false},
      {"link without an address", {{"eth0", AF_PACKET, up}}, false},
      {"no address at all", {{"tun0", -1, up}}, false},
  };
  for (const Case& c : cases) {
    test::InterfaceList list(c.list);
    EXPECT_EQ(Application::HasReachableInterface(list.head()), c.reachable) << c.what;
  }
}

TEST(Reachability, OfflineForcesNotReachable) {
  // The result no longer depends on the network of the machine running the test. There is no
  // fixture here, so Reset is called by hand to clear the flag.
  Application::SetOffline(true);
  EXPECT_EQ(Application::internetReachability(), Application::NetworkReachability::NotReachable);
  Application::Reset();
  EXPECT_FALSE(Application::offline());
}

}  // namespace
}  // namespace ka
