// The reference ad service answers whatever a client sends: any data object, pid, path or Host
// must get a 200, 400 or 404 of the right shape, never a crash. The first byte picks what the
// rest of the input is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ad_service.h"
#include "platform/io/base64.h"
#include "platform/io/json.h"
#include "platform/io/rijndael256.h"
#include "platform/io/url.h"
#include "platform/log/log.h"

namespace {

using ka::adservice::AdService;
using ka::adservice::GameCatalogue;
using ka::adservice::Request;

constexpr std::string_view kCatalogue = R"({"games": [
  {"name": "Kick Arena", "art": "kick_arena", "color": "#1d4e89",
   "android": {"pid": 3, "url": "https://play.google.com/store/apps/details?id=k&utm_campaign=x"},
   "ios": {"pid": 4, "url": "https://apps.apple.com/app/id1?mt=8"}},
  {"name": "Bomber <Bay> & \"Co\"", "art": "bomber_bay", "color": "#8a2d3b",
   "android": {"pid": 11, "url": "https://play.google.com/store/apps/details?id=b"},
   "ios": {"pid": 12, "url": "https://apps.apple.com/app/id2&utm_campaign=x"}}]})";

const std::vector<std::uint8_t> kKey(32, 'k');
const std::vector<std::uint8_t> kIv(32, 'i');

AdService MakeService() {
  ka::Log::SetEcho(false);
  std::string error;
  AdService::Config config;
  config.key = kKey;
  config.iv = kIv;
  config.catalogue = *GameCatalogue::Parse(kCatalogue, error);
  config.pictures["/icons/kick_arena.png"] = "\x89PNG";
  config.host = "127.0.0.1:8787";
  return AdService{std::move(config)};
}

// "path?a=1&b=2" as the server hands it over: split, then percent-decoded.
Request ParseTarget(std::string_view target, std::string host) {
  Request r;
  r.host = std::move(host);
  const std::size_t q = target.find('?');
  r.path = std::string(target.substr(0, q));
  if (q == std::string_view::npos) return r;
  std::string_view query = target.substr(q + 1);
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const std::size_t eq = pair.find('=');
    const auto key = ka::Url::Unescape(pair.substr(0, eq), true);
    const auto value = ka::Url::Unescape(eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1), true);
    if (key && value) r.params.emplace(*key, *value);
    if (amp == std::string_view::npos) break;
    query.remove_prefix(amp + 1);
  }
  return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const AdService service = MakeService();
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  Request request;
  switch (data[0] % 5) {
    case 0:  // a data object as sent
      request.path = "/ad";
      request.params.emplace("d", std::string(rest));
      break;
    case 1: {  // a plaintext, encrypted as the game does, so the fields get read
      const std::vector<std::uint8_t> plain(rest.begin(), rest.end());
      request.path = "/ad";
      request.params.emplace("d", ka::Base64::Encode(*ka::Rijndael256::EncryptCbc(kKey, kIv, plain)));
      break;
    }
    case 2:
      request.path = "/crosspromotion";
      request.params.emplace("pid", std::string(rest));
      break;
    case 3: {  // a whole request target, and a Host header after a newline
      const std::size_t nl = rest.find('\n');
      request = ParseTarget(rest.substr(0, nl), nl == std::string_view::npos ? "" : std::string(rest.substr(nl + 1)));
      break;
    }
    default: {  // the catalogue reader
      std::string error;
      (void)GameCatalogue::Parse(rest, error);
      return 0;
    }
  }
  const ka::adservice::Response answer = service.Handle(request);
  if (answer.status != 200 && answer.status != 400 && answer.status != 404) std::abort();
  if (answer.status == 200 && request.path == "/crosspromotion" && !ka::Json::Parse(answer.body)) std::abort();
  if (answer.status == 200 && request.path == "/ad" && answer.body.find("<html>") == std::string::npos &&
      answer.body.find("<a href=\"") == std::string::npos) {
    std::abort();
  }
  return 0;
}
