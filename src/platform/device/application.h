// Application: what the game knows of itself and asks of the system: the platform it runs as,
// product name and version, the data folder, internet reachability, opening URLs, quitting, and
// the frame-rate settings the frame loop reads.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct ifaddrs;

namespace ka {

class Application {
 public:
  /// The platform whose code paths run. The desktop build emulates the phones; Editor is a
  /// development run (rewarded videos grant at once, quitting does nothing).
  enum class PlatformType { Android, IOS, Editor };

  enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
  };

  // ---- Platform and identity ---------------------------------------------------------------

  /// Android unless set (--platform).
  static PlatformType platform();
  static void SetPlatform(PlatformType platform);
  /// "android", "ios" or "editor" (any case); nullopt for anything else.
  static std::optional<PlatformType> ParsePlatform(std::string_view text);
  /// "Android", "iOS" or "Editor".
  static const char* PlatformName(PlatformType platform);
  static bool isEditor() { return platform() == PlatformType::Editor; }
  static bool isMobilePlatform() { return platform() != PlatformType::Editor; }

  /// "Kick Arena".
  static std::string productName();
  /// The build's version ("0.1.0").
  static std::string version();
  /// The app's private data folder (saves, logs); created on demand.
  static std::string persistentDataPath();

  // ---- Network -----------------------------------------------------------------------------

  /// Reachable via the local network while a non-loopback interface is up with an address,
  /// unless forced offline.
  static NetworkReachability internetReachability();
  /// Forces NotReachable (--offline, tests).
  static void SetOffline(bool offline);
  static bool offline();
  /// Tests: answer as if a network were up (true) regardless of the machine; Reset clears it.
  /// Forced offline still wins.
  static void SetReachableForTesting(bool reachable);
  /// True when the list holds a reachable interface (below).
  static bool HasReachableInterface(const ifaddrs* list);
  /// An interface entry that is up, running, not loopback, with an IPv4 or IPv6 address.
  static bool IsReachableInterface(const ifaddrs& entry);

  // ---- URLs --------------------------------------------------------------------------------

  /// Opens the URL with the system opener (spawned with an argument vector, never a shell).
  /// Only http, https, mailto, market and itms-apps, in printable ASCII without white space or
  /// quotes, at most 8192 bytes; anything else is logged and refused. Returns whether the URL was
  /// handed to the opener.
  static bool OpenURL(const std::string& url);
  /// Whether OpenURL would accept the URL.
  static bool IsAllowedURL(std::string_view url);
  /// The address the desktop opener gets: store links become the stores' web pages.
  static std::string DesktopURL(std::string_view url);
  /// Replaces the system opener (tests record instead of spawning); nullptr restores it.
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void SetUrlOpenerForTesting(UrlOpener opener);

  // ---- Quit and frame rate -----------------------------------------------------------------

  /// Asks the frame loop to end after this frame; does nothing on the Editor platform.
  static void Quit();
  /// Read by the app loop.
  static bool quitRequested();

  /// Frames per second the loop aims for; -1 (the default) is the platform default (as fast as
  /// vsync allows, or unpaced without it).
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
  /// Display refreshes per frame: 0 = no vsync (pace by targetFrameRate), 1..4 = vsync.
  static int vSyncCount();
  static void SetVSyncCount(int count);

  /// Back to the start-up state (tests).
  static void Reset();
};

}  // namespace ka
