/*
 * Drives HttpClient over real sockets against a local ad service: status codes, body limits,
 * timeouts, refused addresses, offline mode, aborts and awaiting from a routine. A request is
 * created, sent with SendWebRequest and then advances only while the client is polled. The send is
 * not told which client to use, so one must exist beforehand or the request fails at once.
 * Outcomes are read from the request itself.
 */
#include "platform/net/http_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "platform/device/application.h"
#include "testkit/ad_service_process.h"
#include "testkit/engine_fixture.h"

namespace ka {
namespace {

using std::chrono::steady_clock;

// The service is shared by the suite and started with its test routes. Each test makes its own
// HttpClient, so the request counters start at zero.
class HttpClientTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { service = new test::AdServiceProcess(); }
  static void TearDownTestSuite() { delete service; service = nullptr; }
  void SetUp() override { ASSERT_FALSE(service->url().empty()) << "the ad service did not start"; }

  static std::string Url(const std::string& path) { return service->url() + path; }

  // Polls until the request ends (or a generous limit passes).
  static void Run(HttpClient& client, const std::shared_ptr<HttpRequest>& request) {
    // The 20-second limit is longer than a request's default timeout of 10 seconds, so a request
    // normally ends by its own rules first. Run returns either way, which is why callers check
    // isDone.
    request->SendWebRequest();
    const auto until = steady_clock::now() + std::chrono::seconds(20);
    while (!request->isDone() && steady_clock::now() < until) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  static test::AdServiceProcess* service;
};

test::AdServiceProcess* HttpClientTest::service = nullptr;

TEST_F(HttpClientTest, ReportsStatusCodesAsTheGameReadsThem) {
  struct Case { const char* path; long code; bool httpError; };
  // Codes from 400 up count as HTTP errors, while 204 is a success without a body. In none of
  // these cases did the transfer itself fail, so isNetworkError stays false.
  const Case cases[] = {
      {"/", 200, false},
      {"/test/status?code=204", 204, false},
      {"/test/status?code=400", 400, true},
      {"/nothing-here", 404, true},
      {"/test/status?code=500", 500, true},
  };
  HttpClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = HttpRequest::Get(Url(c.path));
    Run(client, r);
    ASSERT_TRUE(r->isDone());
    EXPECT_FALSE(r->isNetworkError()) << r->error();
    EXPECT_EQ(r->isHttpError(), c.httpError);
    EXPECT_EQ(r->responseCode(), c.code);
  }
  EXPECT_EQ(client.activeRequests(), 0u);
}

TEST_F(HttpClientTest, KeepsTheBodyInMemory) {
  HttpClient client;
  auto r = HttpRequest::Get(Url("/test/bytes?n=1000&chunked=1"));
  Run(client, r);
  ASSERT_FALSE(r->isNetworkError()) << r->error();
  EXPECT_EQ(r->downloadHandler().text(), std::string(1000, 'x'));
  EXPECT_EQ(r->downloadHandler().data().size(), 1000u);
}

TEST_F(HttpClientTest, GivesUpOnASlowServerAfterItsTimeout) {
  HttpClient client;
  auto r = HttpRequest::Get(Url("/test/slow?ms=20000"));
  // The default is checked before it is shortened. The server would wait 20 seconds, so with half
  // a second only the request's own timeout can produce this error.
  EXPECT_EQ(r->timeout(), 10.0f);
  r->SetTimeout(0.5f);
  Run(client, r);
  ASSERT_TRUE(r->isDone());
  EXPECT_TRUE(r->isNetworkError());
  EXPECT_EQ(r->error(), "timed out");
}

TEST_F(HttpClientTest, CapsTheBodyByKind) {
  struct Case { const char* path; bool picture; bool fits; };
  // A plain body may hold 1048576 bytes and a picture 4194304, so each limit is tried one byte
  // over. The 3000000-byte body passes only because it is fetched as a picture.
  const Case cases[] = {
      {"/test/bytes?n=1048576", false, true},             // exactly 1 MiB
      {"/test/bytes?n=1048577", false, false},            // declared too long
      {"/test/bytes?n=1048577&chunked=1", false, false},  // found too long while reading
      {"/test/bytes?n=3000000&chunked=1", true, true},
      {"/test/bytes?n=4194305&chunked=1", true, false},
  };
  HttpClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    auto r = c.picture ? HttpRequest::GetTexture(Url(c.path)) : HttpRequest::Get(Url(c.path));
    Run(client, r);
    ASSERT_TRUE(r->isDone());
    EXPECT_EQ(r->isNetworkError(), !c.fits) << r->error();
    if (!c.fits) {
      EXPECT_NE(r->error().find("body larger than"), std::string::npos) << r->error();
    }
    // Holds for refused bodies too: reading stops before more than the limit is kept in memory.
    EXPECT_LE(r->downloadHandler().size(), r->maxBodyBytes());
  }
}

TEST_F(HttpClientTest, RefusesEverySchemeButHttpAndHttps) {
  // The last entry has a zero byte inside, so its length of 19 is given explicitly: 17 characters
  // of address, the zero and an x. Without it the string would end at the zero and look like a
  // valid address.
  const std::string refused[] = {
      "file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "dict://127.0.0.1/", "not a url", "",
      "//127.0.0.1/", std::string("http://127.0.0.1/\0x", 19),
  };
  HttpClient client;
  for (const std::string& url : refused) {
    SCOPED_TRACE(url);
    auto r = HttpRequest::Get(url);
    r->SendWebRequest();
    EXPECT_TRUE(r->isDone());  // refused before any transfer starts
    EXPECT_TRUE(r->isNetworkError());
    // -1 means that no response arrived, which keeps it apart from any real status code.
    EXPECT_EQ(r->responseCode(), -1);
  }
  EXPECT_EQ(client.activeRequests(), 0u);

  // Nor may a redirect lead there.
  auto r = HttpRequest::Get(Url("/test/redirect?to=file:///etc/passwd"));
  Run(client, r);
  EXPECT_TRUE(r->isNetworkError());
  // "root:" is what the local file would contain, so its absence shows that the redirect was not
  // followed into the file system.
  EXPECT_EQ(r->downloadHandler().text().find("root:"), std::string::npos);

  // The slash, question mark and equals sign are escaped so that the whole target stays one value
  // of "to". The 200 is the final page's status, not the redirect's.
  auto followed = HttpRequest::Get(Url("/test/redirect?to=%2Fcrosspromotion%3Fpid%3D3"));
  Run(client, followed);
  EXPECT_EQ(followed->responseCode(), 200);
}

TEST_F(HttpClientTest, FailsWithoutAServerOrAClient) {
  {
    HttpClient client;
    // A port nothing listens on: a closed service leaves its port free, briefly.
    auto r = HttpRequest::Get("http://127.0.0.1:1/");
    Run(client, r);
    // A refused connection is a network error and not an HTTP error, since no server answered.
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_FALSE(r->isHttpError());
    EXPECT_EQ(r->responseCode(), -1);
  }
  // The client above was destroyed at the end of its block, so this send finds none and ends at
  // once instead of waiting.
  auto r = HttpRequest::Get(Url("/"));
  r->SendWebRequest();
  EXPECT_TRUE(r->isDone());
  EXPECT_TRUE(r->isNetworkError());
  EXPECT_EQ(r->error(), "no HTTP client");
}

TEST_F(HttpClientTest, OfflineNothingLeavesTheMachine) {
  HttpClient client;
  // The flag is global and outlives this test, so it must be switched off again below. The checks
  // in the loop use EXPECT, which does not leave the test early and skip that.
  Application::SetOffline(true);
  for (auto r : {HttpRequest::Get(Url("/")), HttpRequest::GetTexture(Url("/icons/roller_rush.png"))}) {
    r->SendWebRequest();
    EXPECT_TRUE(r->isDone()) << "at once";
    EXPECT_TRUE(r->isNetworkError());
    EXPECT_EQ(r->error(), "offline");
  }
  // Counts transfers that really began, so it proves that the offline requests never reached the
  // network.
  EXPECT_EQ(client.startedRequests(), 0u);
  Application::SetOffline(false);
  auto r = HttpRequest::Get(Url("/"));
  Run(client, r);
  EXPECT_EQ(r->responseCode(), 200);
  EXPECT_EQ(client.startedRequests(), 1u);
}

TEST_F(HttpClientTest, EndsRequestsInFlightWhenAbortedOrClosed) {
  // Both requests are created outside the client's block so that they can still be inspected after
  // the client is gone.
  auto aborted = HttpRequest::Get(Url("/test/slow?ms=5000"));
  auto orphaned = HttpRequest::Get(Url("/test/slow?ms=5000"));
  {
    HttpClient client;
    aborted->SendWebRequest();
    orphaned->SendWebRequest();
    client.Poll();
    aborted->Abort();
    EXPECT_TRUE(aborted->isDone());
    EXPECT_EQ(aborted->error(), "aborted");
    // Aborting one request takes it out of the active count at once and leaves the other running.
    EXPECT_EQ(client.activeRequests(), 1u);
  }
  // Destroying the client ends what was still in flight; otherwise anyone waiting for the request
  // would wait forever.
  EXPECT_TRUE(orphaned->isDone());
  EXPECT_TRUE(orphaned->isNetworkError());
}

class HttpRoutineTest : public test::EngineFixture {};

// Keeps the outcome of a request for the test to read. The code doubles as a finished flag: it is
// 0 until the request ends, and a failure sets -1, so the waiting loop stops then too.
struct Probe : Component {
  std::string body;
  long code = 0;
  Routine Fetch(std::shared_ptr<HttpRequest> request) {
    // The routine is suspended here until the request ends. It holds its own shared pointer, so
    // the request stays alive meanwhile.
    co_await request->SendWebRequest();
    code = request->responseCode();
    body = request->downloadHandler().text();
  }
};

TEST_F(HttpRoutineTest, ARoutineAwaitsARequestPolledByTheFrame) {
  test::AdServiceProcess service;
  ASSERT_FALSE(service.url().empty());
  // Given the engine, the client is polled as part of each frame, so the loop below calls Step and
  // never Poll.
  HttpClient client(&engine());
  auto& probe = scene().CreateObject("probe").AddComponent<Probe>();
  auto request = HttpRequest::Get(service.url() + "/crosspromotion?pid=3");
  probe.StartRoutine(probe.Fetch(request));
  const auto until = steady_clock::now() + std::chrono::seconds(20);
  while (probe.code == 0 && steady_clock::now() < until) {
    Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(probe.code, 200);
  EXPECT_NE(probe.body.find("CrossPromotionGameDataList"), std::string::npos);
}

}  // namespace
}  // namespace ka
