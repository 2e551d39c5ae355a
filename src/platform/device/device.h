// Device: facts about the machine, as the ads data object and the debug overlay read them.
// Text facts the machine does not give read "N/A"; numeric ones read 0.
//
// Sections: identity · host address · OS, CPU and memory · graphics · display.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct ifaddrs;

namespace ka {

class Device {
 public:
  static constexpr const char* kNotAvailable = "N/A";

  // ---- Identity ----------------------------------------------------------------------------

  /// Vendor and product of the machine ("LENOVO 20XW"), or "N/A". Never contains '|' or control
  /// characters (the ads data object is '|'-separated).
  static const std::string& deviceModel();
  /// Stable per machine and app: SHA-256 of the app name and the machine id, 64 hex digits. The
  /// raw machine id never leaves this file. "N/A" when the machine has no id.
  static std::string deviceUniqueIdentifier();
  static std::string DeriveUniqueIdentifier(std::string_view machineId, std::string_view appName);
  /// Where the machine id is read from (tests); empty restores /etc/machine-id, then
  /// /var/lib/dbus/machine-id.
  static void SetMachineIdPathForTesting(std::string path);

  // ---- Host address ------------------------------------------------------------------------

  /// The machine's IPv4 address on its network: the last IPv4 address of a reachable interface
  /// (up, running, not loopback), "" when there is none. Read from the interfaces, not by
  /// resolving the host's name, so it never waits on a name server; read once per run.
  static std::string hostIPv4Address();
  /// The last IPv4 address of a reachable interface of the list, in dotted form; "" when none.
  static std::string LastIPv4Address(const ifaddrs* list);
  /// Replaces where the address is read from (tests count and fix it); nullptr restores the
  /// interfaces. Forgets the address read so far.
  static void SetHostAddressReaderForTesting(std::function<std::string()> read);

  // ---- OS, CPU and memory ------------------------------------------------------------------

  /// "Debian GNU/Linux 12 (bookworm) (Linux 6.1.0-18-amd64 x86_64)".
  static const std::string& operatingSystem();
  static const std::string& processorType();
  /// Logical processors online, 0 when unknown.
  static int processorCount();
  /// Physical memory in MB (1 MB = 1,048,576 bytes), 0 when unknown.
  static int systemMemorySize();
  /// Memory the process holds (resident set), in bytes.
  static std::int64_t totalReservedMemory();
  /// Heap memory in use by the process, in bytes (0 when the allocator does not say).
  static std::int64_t totalAllocatedMemory();

  // ---- Graphics (set by the render backend) ------------------------------------------------

  struct GraphicsInfo {
    std::string deviceName = kNotAvailable;     // "NVIDIA GeForce GTX 1060/PCIe/SSE2"
    std::string deviceVersion = kNotAvailable;  // "OpenGL 4.6.0 NVIDIA 525.147.05"
    std::string api = kNotAvailable;            // "opengl", "software"
    int shaderLevel = 0;                        // 50 = shader model 5.0; 0 unknown
    int memorySize = 0;                         // MB; 0 unknown
  };
  static const GraphicsInfo& graphics();
  static void SetGraphics(GraphicsInfo info);
  static const std::string& graphicsDeviceName() { return graphics().deviceName; }
  static const std::string& graphicsDeviceVersion() { return graphics().deviceVersion; }
  static const std::string& graphicsDeviceType() { return graphics().api; }
  static int graphicsShaderLevel() { return graphics().shaderLevel; }
  static int graphicsMemorySize() { return graphics().memorySize; }

  // ---- Display (set by the window or headless backend) -------------------------------------

  struct DisplayInfo {
    int screenWidth = 0, screenHeight = 0;  // the display's resolution
    int windowWidth = 0, windowHeight = 0;  // the game's drawable, in pixels
    int refreshRate = 0;                    // Hz; 0 unknown
    float dpi = 0.0f;                       // 0 unknown
  };
  static const DisplayInfo& display();
  static void SetDisplay(DisplayInfo info);

  /// Forgets cached facts and backend-set values (tests).
  static void Reset();
};

}  // namespace ka
