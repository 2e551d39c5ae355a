// Application: platform setting, identity, reachability, URL opener, quit, frame-rate settings.
#include "platform/device/application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/io/files.h"
#include "platform/log/log.h"

#ifndef KA_VERSION
#error "KA_VERSION must come from the build"
#endif

extern char** environ;

namespace ka {
namespace {

// The one set of settings behind the static methods. Reset replaces it whole, except for the
// opener processes.
struct AppState {
  Application::PlatformType platform = Application::PlatformType::Android;
  bool offline = false;
  bool reachableForTesting = false;
  bool quitRequested = false;
  int targetFrameRate = -1;
  int vSyncCount = 0;
  Application::UrlOpener opener;
  std::vector<pid_t> openers;  // spawned opener processes not yet reaped
};

// Built on first use, so code running during static initialisation can call it in any order.
AppState& S() {
  static AppState state;
  return state;
}

// Entries are lower case because SchemeOf lower-cases what it finds. Keep the array size equal to
// the list: a larger size leaves empty entries, and the empty result for a text without a scheme
// would match them.
constexpr std::array<std::string_view, 5> kAllowedSchemes = {"http", "https", "mailto", "market",
                                                            "itms-apps"};
constexpr std::size_t kMaxUrlLength = 8192;

std::string Lower(std::string_view text) {
  std::string out(text);
  // tolower is undefined for negative values, which a plain char above 0x7f can be, hence the cast
  // to unsigned char first.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The scheme of an absolute URL (RFC 3986: a letter, then letters, digits, '+', '-', '.'),
// lower-cased; empty when the text has none.
std::string SchemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  // Ruling out a colon at position 0 also guarantees that scheme[0] below exists.
  if (colon == std::string_view::npos || colon == 0) return {};
  const std::string_view scheme = url.substr(0, colon);
  if (!std::isalpha(static_cast<unsigned char>(scheme[0]))) return {};
  for (char c : scheme) {
    const auto u = static_cast<unsigned char>(c);
    // A colon further along does not make a scheme: in "path/a:b" the slash before it ends the
    // check with an empty result.
    if (!std::isalnum(u) && c != '+' && c != '-' && c != '.') return {};
  }
  return Lower(scheme);
}

// A URL for the log: short and printable.
std::string Printable(std::string_view url) {
  std::string out;
  for (char c : url.substr(0, 200)) {
    const auto u = static_cast<unsigned char>(c);
    // Control characters become '?', so a line break in a URL cannot split the log line.
    out += (u < 0x20 || u == 0x7f) ? '?' : c;
  }
  if (url.size() > 200) out += "...";
  return out;
}

// Collects finished opener processes without waiting for running ones. It runs before each new
// spawn, so a finished opener stays a zombie until the next link is opened.
void ReapOpeners() {
  auto& pids = S().openers;
  std::erase_if(pids, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    // waitpid gives 0 for a child still running, which keeps its pid listed. ECHILD means there is
    // no such child left to wait for, so that pid is dropped as well.
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

// True means that xdg-open started, not that it managed to show the page; its exit status is not
// looked at.
bool SpawnSystemOpener(const std::string& url) {
  ReapOpeners();
  const std::string target = Application::DesktopURL(url);
  std::string program = "xdg-open";
  // argv points into program and target, so both must live until the spawn call returns. The list
  // must end with a null pointer.
  std::vector<char*> argv = {program.data(), const_cast<char*>(target.c_str()), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so the message below uses rc and not errno.
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    Log::Error("APP: [" + Printable(target) + "] could not start xdg-open: " + std::strerror(rc));
    return false;
  }
  S().openers.push_back(pid);
  return true;
}

}  // namespace

// ---- Platform and identity -----------------------------------------------------------------

Application::PlatformType Application::platform() { return S().platform; }
void Application::SetPlatform(PlatformType platform) { S().platform = platform; }

std::optional<Application::PlatformType> Application::ParsePlatform(std::string_view text) {
  const std::string t = Lower(text);
  if (t == "android") return PlatformType::Android;
  if (t == "ios") return PlatformType::IOS;
  if (t == "editor") return PlatformType::Editor;
  return std::nullopt;
}

const char* Application::PlatformName(PlatformType platform) {
  switch (platform) {
    case PlatformType::Android: return "Android";
    case PlatformType::IOS: return "iOS";
    case PlatformType::Editor: return "Editor";
  }
  // Reached only by a value outside the enumerators, such as a cast integer; it reads as the
  // default platform.
  return "Android";
}

std::string Application::productName() { return "Kick Arena"; }
std::string Application::version() { return KA_VERSION; }
std::string Application::persistentDataPath() { return Files::DataFolder(); }

// ---- Network -------------------------------------------------------------------------------

Application::NetworkReachability Application::internetReachability() {
  // Tested before the testing override, so forced offline wins when both are set.
  if (S().offline) return NetworkReachability::NotReachable;
  if (S().reachableForTesting) return NetworkReachability::ReachableViaLocalAreaNetwork;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    Log::Warning(std::string("APP: getifaddrs failed: ") + std::strerror(errno));
    return NetworkReachability::NotReachable;
  }
  const bool reachable = HasReachableInterface(list);
  freeifaddrs(list);
  return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                   : NetworkReachability::NotReachable;
}

void Application::SetOffline(bool offline) { S().offline = offline; }
void Application::SetReachableForTesting(bool reachable) { S().reachableForTesting = reachable; }
bool Application::offline() { return S().offline; }

bool Application::HasReachableInterface(const ifaddrs* list) {
  for (const ifaddrs* i = list; i; i = i->ifa_next)
    if (IsReachableInterface(*i)) return true;
  return false;
}

bool Application::IsReachableInterface(const ifaddrs& entry) {
  // getifaddrs may list an interface without an address, so the pointer is checked before the
  // family is read.
  if (!entry.ifa_addr) return false;
  const int family = entry.ifa_addr->sa_family;
  if (family != AF_INET && family != AF_INET6) return false;
  const unsigned flags = entry.ifa_flags;
  // Both flags are needed: IFF_UP says the interface is enabled, IFF_RUNNING that it is
  // operational. Loopback has both on a machine with no network, so it does not count.
  return (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
}

// ---- URLs ----------------------------------------------------------------------------------

bool Application::IsAllowedURL(std::string_view url) {
  if (url.empty() || url.size() > kMaxUrlLength) return false;
  // Printable ASCII only, and no quotes: white space, quotes and control characters end or split an
  // address wherever something reads it as text, and a link that means them carries them escaped
  // (%20). Bytes above 0x7e go too: they bring Unicode's own spaces and controls.
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u >= 0x7f || c == '"' || c == '\'' || c == '`') return false;
  }
  const std::string scheme = SchemeOf(url);
  // A text without a scheme gives an empty string here, which is not in the list, so relative
  // addresses are refused.
  return std::find(kAllowedSchemes.begin(), kAllowedSchemes.end(), scheme) != kAllowedSchemes.end();
}

std::string Application::DesktopURL(std::string_view url) {
  const std::string scheme = SchemeOf(url);
  if (scheme == "market") {
    // market://details?id=app -> the store's web page of the same app.
    const std::size_t q = url.find('?');
    // Only the part from '?' on is carried over, so "?id=app" survives; without a '?' the page
    // address stands alone.
    return "https://play.google.com/store/apps/details" +
           (q == std::string_view::npos ? std::string() : std::string(url.substr(q)));
  }
  // Lower-casing keeps the length, so scheme.size() is the position of the colon in the original
  // text, and everything from there on is kept.
  if (scheme == "itms-apps") return "https" + std::string(url.substr(scheme.size()));
  return std::string(url);
}

// The check comes before either opener, so a replacement set by tests never sees a refused URL.
// The replacement gets the URL as passed in; only the system opener's path goes through
// DesktopURL.
bool Application::OpenURL(const std::string& url) {
  if (!IsAllowedURL(url)) {
    Log::Warning("APP: [" + Printable(url) + "] refused: not a link the game opens");
    return false;
  }
  if (S().opener) return S().opener(url);
  return SpawnSystemOpener(url);
}

void Application::SetUrlOpenerForTesting(UrlOpener opener) { S().opener = std::move(opener); }

// ---- Quit and frame rate -------------------------------------------------------------------

void Application::Quit() {
  if (isEditor()) return;  // a development run keeps going
  S().quitRequested = true;
}

bool Application::quitRequested() { return S().quitRequested; }

int Application::targetFrameRate() { return S().targetFrameRate; }
// Zero and negative rates all become -1, so readers have a single value to test for the default.
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps > 0 ? fps : -1; }
int Application::vSyncCount() { return S().vSyncCount; }
// Out-of-range counts move to the nearest limit: 7 becomes 4 and -1 becomes 0.
void Application::SetVSyncCount(int count) { S().vSyncCount = std::clamp(count, 0, 4); }

void Application::Reset() {
  // Taken out before the state is replaced; otherwise the pids would be lost and those children
  // never waited for.
  std::vector<pid_t> openers = std::move(S().openers);
  S() = AppState{};
  S().openers = std::move(openers);  // still ours to reap
}

}  // namespace ka
