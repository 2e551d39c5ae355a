// The reference ad service, asked over HTTP as the game asks it.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "platform/io/base64.h"
#include "platform/io/files.h"
#include "platform/io/json.h"
#include "platform/io/rijndael256.h"
#include "platform/io/url.h"
#include "testkit/ad_service_process.h"
#include "platform/net/http_client.h"

namespace ka {
namespace {

// One service process serves the whole suite, while each test gets its own client. The key and IV
// come from the same settings file that the game's assets hold, and the tests use them to build
// encrypted requests.
class AdServiceTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The empty list is passed on purpose: the default argument would switch the test routes on,
    // and the last test expects them to be off.
    service = new test::AdServiceProcess(std::vector<std::string>{});
    const auto text = Files::ReadAllText(std::string(KA_ASSETS_DIR) + "/data/services.json");
    const auto settings = text ? Json::Parse(*text) : std::nullopt;
    // If the file is missing or does not parse, key_ and iv_ stay empty and the size checks in
    // SetUp fail each test with a clear cause.
    if (settings) {
      const auto& ads = (*settings)["adController"];
      const auto key = Json::Get<std::string>(ads, "aesKey").value_or("");
      // The key's characters are used directly as its bytes, so the text must be 32 characters
      // long; only the IV goes through Base64.
      key_.assign(key.begin(), key.end());
      iv_ = Base64::Decode(Json::Get<std::string>(ads, "aesIvBase64").value_or("")).value_or(std::vector<std::uint8_t>{});
    }
  }
  static void TearDownTestSuite() { delete service; service = nullptr; }
  void SetUp() override {
    ASSERT_FALSE(service->url().empty()) << "the ad service did not start";
    ASSERT_EQ(key_.size(), 32u);
    ASSERT_EQ(iv_.size(), 32u);
  }

  // Sends a request and polls until it ends, since a transfer moves on only inside Poll. After 20
  // seconds the request is returned even if unfinished. The path is appended to the service's
  // address, so it must start with a slash.
  std::shared_ptr<HttpRequest> Fetch(const std::string& path, bool picture = false) {
    auto r = picture ? HttpRequest::GetTexture(service->url() + path) : HttpRequest::Get(service->url() + path);
    r->SendWebRequest();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!r->isDone() && std::chrono::steady_clock::now() < until) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return r;
  }

  // The data object exactly as the game sends it.
  static std::string DataObject(std::string_view plain, const std::vector<std::uint8_t>& key = key_) {
    // The order matters: encrypt, then Base64, then URL escaping, because Base64 may hold '+', '/'
    // and '=', which a query could misread. The result of EncryptCbc is dereferenced unchecked, so
    // the key and IV must be 32 bytes each.
    const std::vector<std::uint8_t> bytes(plain.begin(), plain.end());
    return Url::Escape(Base64::Encode(*Rijndael256::EncryptCbc(key, iv_, bytes)));
  }
  // Inserts d as it stands, so callers escape it themselves; this lets tests send malformed or
  // deliberately unescaped text.
  static std::string FeedPath(const std::string& d) { return "/ad?d=" + d + "&p=u&size=320x50&type=0"; }

  static test::AdServiceProcess* service;
  static std::vector<std::uint8_t> key_, iv_;
  HttpClient client;
};

test::AdServiceProcess* AdServiceTest::service = nullptr;
std::vector<std::uint8_t> AdServiceTest::key_, AdServiceTest::iv_;

TEST_F(AdServiceTest, AnswersTheFeedOnlyForFiveFields) {
  // The length is valid, so encryption succeeds, but the service decrypts with another key and
  // cannot find the five fields.
  const std::vector<std::uint8_t> otherKey(32, 'k');
  struct Case { std::string d; long code; };
  // Five fields means four bars. An empty field still counts, so the case without an address
  // passes, while one field fewer or more is refused.
  const Case cases[] = {
      {DataObject("3|kick arena|192.168.1.20|LENOVO 20XW|" + std::string(64, 'a')), 200},
      {DataObject("3|kick arena||LENOVO 20XW|abc"), 200},  // no IPv4 address
      {DataObject("3|kick arena|10.0.0.1|model-32-bytes-exactly"), 400},  // four fields
      {DataObject("3|kick arena|10.0.0.1|model|id|extra"), 400},
      {DataObject(""), 400},
      {DataObject("3|kick arena|10.0.0.1|model|id", otherKey), 400},
      {"not-base64!", 400},
      {Url::Escape(Base64::Encode(std::string(31, 'x'))), 400},  // not whole blocks
      {"", 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    auto r = Fetch(FeedPath(c.d));
    // A 400 is still a complete answer, so it must not be reported as a network error.
    EXPECT_FALSE(r->isNetworkError()) << r->error();
    EXPECT_EQ(r->responseCode(), c.code);
  }
  // Here d is absent altogether, unlike the empty d in the last case above.
  EXPECT_EQ(Fetch("/ad?p=u&size=320x50&type=0")->responseCode(), 400);
}

TEST_F(AdServiceTest, FeedPageHoldsAPictureAndALink) {
  auto r = Fetch(FeedPath(DataObject("3|kick arena|10.0.0.1|model|id")));
  ASSERT_EQ(r->responseCode(), 200);
  const std::string& page = r->downloadHandler().text();
  // Kick Arena's banner shows another game, never itself.
  EXPECT_NE(page.find("<a href=\"https://play.google.com/store/apps/details?id=com.velmora.bomberbay&amp;"),
            std::string::npos) << page;
  // The picture's address must be absolute and name the service's own host and port. Fetching it
  // afterwards proves that the page does not point at a missing file.
  const std::string picture = "<img src=\"" + service->url() + "/banners/bomber_bay.png\"";
  EXPECT_NE(page.find(picture), std::string::npos) << page;
  EXPECT_TRUE(Fetch("/banners/bomber_bay.png", true)->downloadHandler().isPng());
}

TEST_F(AdServiceTest, TakesABase64PlusThatArrivedUnescaped) {
  // Find a data object whose Base64 holds a '+', and send that '+' raw (it decodes as a space).
  for (int i = 0; i < 200; ++i) {
    // Changing the address changes the encrypted block and so its Base64 text, giving up to 200
    // chances of a '+'.
    const std::string plain = "3|kick arena|10.0.0." + std::to_string(i) + "|model|id";
    const std::string b64 = Url::Unescape(DataObject(plain)).value();
    if (b64.find('+') == std::string::npos) continue;
    std::string d;
    // Escapes each character except '+', so '/' and '=' arrive intact and the plus is the only
    // thing the service has to restore.
    for (char c : b64) d += c == '+' ? std::string("+") : Url::Escape(std::string(1, c));
    EXPECT_EQ(Fetch(FeedPath(d))->responseCode(), 200);
    return;
  }
  FAIL() << "no Base64 text with a '+' found";
}

TEST_F(AdServiceTest, ListsTheGamesOfThePlatformWithTheAskersOwnIdAndADuplicate) {
  struct Case { int pid; const char* store; };
  for (const Case c : {Case{3, "https://play.google.com/"}, Case{4, "https://apps.apple.com/"}}) {
    SCOPED_TRACE(c.pid);
    auto r = Fetch("/crosspromotion?pid=" + std::to_string(c.pid));
    ASSERT_EQ(r->responseCode(), 200);
    const auto json = Json::Parse(r->downloadHandler().text());
    ASSERT_TRUE(json);
    const auto& list = (*json)["CrossPromotionGameDataList"];
    ASSERT_TRUE(list.is_array());
    // A multiset keeps repeats, which the checks below count; a plain set would hide the
    // duplicate.
    std::multiset<int> pids;
    for (const auto& game : list) {
      pids.insert(Json::Get<int>(game, "Pid").value_or(-1));
      EXPECT_TRUE(Json::Get<std::string>(game, "RedirectURL").value_or("").starts_with(c.store));
      const std::string icon = Json::Get<std::string>(game, "ImageURL").value_or("");
      ASSERT_TRUE(icon.starts_with(service->url() + "/icons/")) << icon;
      // The icon's address is absolute, but Fetch adds the service's address itself, so that part
      // is cut off first. The assertion above makes sure it is there to cut.
      EXPECT_TRUE(Fetch(icon.substr(service->url().size()), true)->downloadHandler().isPng()) << icon;
    }
    EXPECT_EQ(pids.count(c.pid), 1u);
    // For asker 3, a list of 3, 5, 5, 7 would pass: its own id once, another id twice, and three
    // different ids in all.
    EXPECT_TRUE(std::any_of(pids.begin(), pids.end(), [&](int p) { return p != c.pid && pids.count(p) == 2; }));
    EXPECT_GE(std::set<int>(pids.begin(), pids.end()).size(), 3u);
  }
}

TEST_F(AdServiceTest, RefusesCrossPromotionWithoutAWholeNumberPid) {
  // Covers a missing, empty, non-numeric, negative, half-numeric and repeated pid, and
  // 99999999999, which does not fit in 32 bits.
  for (const char* path : {"/crosspromotion", "/crosspromotion?pid=", "/crosspromotion?pid=abc",
                           "/crosspromotion?pid=-3", "/crosspromotion?pid=3x", "/crosspromotion?pid=99999999999",
                           "/crosspromotion?pid=3&pid=4"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Fetch(path)->responseCode(), 400);
  }
}

TEST_F(AdServiceTest, ServesOnlyTheBakedPictures) {
  EXPECT_EQ(Fetch("/icons/kick_arena.png", true)->responseCode(), 200);
  // "%2e%2e" is an escaped "..", so a path must not climb out of the picture folder after decoding
  // either.
  for (const char* path : {"/icons/nothing.png", "/icons/", "/icons/kick_arena.svg", "/icons/%2e%2e/games.json",
                           "/banners/../icons/kick_arena.png.bak", "/test/status?code=500"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(Fetch(path)->responseCode(), 404);  // test routes are off unless asked for
  }
}

}  // namespace
}  // namespace ka
