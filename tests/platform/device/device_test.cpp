/*
 * Checks the facts reported about the machine: a hashed identifier, the host address, graphics and
 * display data, and the vibration hook. Made-up inputs, such as machine id files, interface tables
 * and a software renderer, go in first, and the static getters are read afterwards. Device keeps
 * its state for the whole process, so the fixture resets it on both sides of a test.
 */
#include "platform/device/device.h"

#include <SDL.h>
#include <arpa/inet.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/handheld.h"
#include "platform/device/interface_list.h"
#include "platform/device/sdl_device.h"
#include "platform/log/log.h"

namespace ka {
namespace {

namespace fs = std::filesystem;

class DeviceTest : public ::testing::Test {
 protected:
  DeviceTest() { Device::Reset(); }
  ~DeviceTest() override {
    Device::Reset();
    fs::remove_all(_dir);
  }
  std::string MachineIdFile(const std::string& content) {
    fs::create_directories(_dir);
    // A new number per call gives a new path, so an earlier id file stays as it was.
    const fs::path p = _dir / ("id" + std::to_string(_files++));
    // The temporary stream is closed at the end of this statement, so the content is written out
    // before the path is returned.
    std::ofstream(p) << content;
    return p.string();
  }

 private:
  fs::path _dir = fs::temp_directory_path() / ("ka_device_" + std::to_string(getpid()));
  int _files = 0;
};

bool IsLowerHex(const std::string& s) {
  return s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(DeviceTest, UniqueIdentifierIsAStableHashNeverTheRawMachineId) {
  const std::string raw = "4c4c4544003957108052b4c04f384d32";
  // The file ends in a newline while the derivation below gets the bare text, so equal ids show
  // that the newline is trimmed.
  Device::SetMachineIdPathForTesting(MachineIdFile(raw + "\n"));
  const std::string id = Device::deviceUniqueIdentifier();
  EXPECT_EQ(id.size(), 64u);
  EXPECT_TRUE(IsLowerHex(id));
  EXPECT_EQ(id.find(raw), std::string::npos);
  EXPECT_EQ(id, Device::DeriveUniqueIdentifier(raw, "Kick Arena"));

  // Same machine, read again: the same id. Another machine or another app: another id.
  Device::SetMachineIdPathForTesting(MachineIdFile(raw));
  EXPECT_EQ(Device::deviceUniqueIdentifier(), id);
  EXPECT_NE(Device::DeriveUniqueIdentifier("0000000000000000000000000000000", "Kick Arena"), id);
  // The application name goes into the hash, so two applications on one machine get different ids.
  EXPECT_NE(Device::DeriveUniqueIdentifier(raw, "Other Game"), id);
}

TEST_F(DeviceTest, MissingMachineIdReadsNotAvailable) {
  Log::SetEcho(false);
  // An empty file counts as a missing one, rather than being hashed into an id that machines would
  // share.
  Device::SetMachineIdPathForTesting(MachineIdFile(""));  // empty file
  EXPECT_EQ(Device::deviceUniqueIdentifier(), "N/A");
  Device::SetMachineIdPathForTesting("/nonexistent/machine-id");
  EXPECT_EQ(Device::deviceUniqueIdentifier(), "N/A");
  Log::SetEcho(true);
}

TEST(HostAddress, TheLastIPv4AddressOfAnInterfaceThatIsUpWins) {
  using test::FakeInterface;
  constexpr unsigned kUp = IFF_UP | IFF_RUNNING;
  constexpr unsigned kLoopback = kUp | IFF_LOOPBACK;
  struct Case {
    std::vector<FakeInterface> list;
    const char* expected;
  };
  // Later rows replace earlier ones, so wlan0 beats eth0 in the first case. Entries that are IPv6,
  // loopback, down, without carrier or without an address replace nothing, and a list with no
  // suitable entry gives an empty string.
  const std::vector<Case> cases = {
      {{{"lo", AF_INET, kLoopback, "127.0.0.1"},
        {"eth0", AF_INET, kUp, "10.0.0.1"},
        {"eth0", AF_INET6, kUp, "fe80::1"},
        {"wlan0", AF_INET, kUp, "192.168.1.7"},
        {"wlan0", AF_INET6, kUp, "2001:db8::5"}},
       "192.168.1.7"},
      {{{"wlan0", AF_INET, kUp, "192.168.1.7"},
        {"eth0", AF_INET, IFF_UP, "10.0.0.5"},  // no carrier
        {"eth1", AF_INET, IFF_RUNNING, "172.16.0.2"},  // down
        {"tun0", -1, kUp}},
       "192.168.1.7"},
      {{{"lo", AF_INET, kLoopback, "127.0.0.1"}, {"lo", AF_INET, kLoopback, "127.0.1.1"}}, ""},
      {{{"lo", AF_INET6, kLoopback, "::1"}, {"wlan0", AF_INET6, kUp, "2001:db8::5"}}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    test::InterfaceList list(c.list);
    EXPECT_EQ(Device::LastIPv4Address(list.head()), c.expected);
  }
}

TEST_F(DeviceTest, TheHostAddressIsReadOncePerRun) {
  int reads = 0;
  // Counting the calls shows that the first answer is kept and a second request doesn't read
  // again.
  Device::SetHostAddressReaderForTesting([&reads] {
    ++reads;
    return std::string("192.168.1.7");
  });
  EXPECT_EQ(reads, 0) << "nothing is read before it is asked for";
  EXPECT_EQ(Device::hostIPv4Address(), "192.168.1.7");
  EXPECT_EQ(Device::hostIPv4Address(), "192.168.1.7");
  EXPECT_EQ(reads, 1);
}

TEST_F(DeviceTest, GraphicsAndDisplayFactsReadNotAvailableUntilKnown) {
  EXPECT_EQ(Device::graphicsDeviceName(), "N/A");
  EXPECT_EQ(Device::graphicsDeviceVersion(), "N/A");
  EXPECT_EQ(Device::graphicsDeviceType(), "N/A");
  EXPECT_EQ(Device::graphicsShaderLevel(), 0);
  EXPECT_EQ(Device::graphicsMemorySize(), 0);
  EXPECT_EQ(Device::display().dpi, 0.0f);
  EXPECT_EQ(Device::display().refreshRate, 0);

  // Empty text reads as N/A and a negative number as 0, while the type that was given is kept.
  Device::SetGraphics({"", "", "opengl", -3, -1});  // what a half-answering driver gives
  EXPECT_EQ(Device::graphicsDeviceName(), "N/A");
  EXPECT_EQ(Device::graphicsDeviceType(), "opengl");
  EXPECT_EQ(Device::graphicsShaderLevel(), 0);
  Device::DisplayInfo d;
  // NaN compares false with every number, so a check such as dpi < 0 would let it through.
  d.dpi = std::nanf("");
  d.refreshRate = -60;
  Device::SetDisplay(d);
  EXPECT_EQ(Device::display().dpi, 0.0f);
  EXPECT_EQ(Device::display().refreshRate, 0);
}

TEST_F(DeviceTest, SoftwareRendererHasNoGpuFacts) {
  // A software renderer draws into a memory surface, so the test needs neither a window nor a GPU.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(surface, nullptr);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ASSERT_NE(renderer, nullptr);
  SdlDevice::ReadRenderer(renderer);
  EXPECT_EQ(Device::graphicsDeviceType(), "software");
  EXPECT_EQ(Device::graphicsDeviceName(), "N/A");
  EXPECT_EQ(Device::graphicsDeviceVersion(), "N/A");
  EXPECT_EQ(Device::graphicsShaderLevel(), 0);
  // The renderer draws into the surface, so it is destroyed first.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);

  SdlDevice::SetHeadlessDisplay(1280, 720);
  EXPECT_EQ(Device::display().windowWidth, 1280);
  EXPECT_EQ(Device::display().screenHeight, 720);
  EXPECT_EQ(Device::display().dpi, 0.0f);
}

TEST(ShaderLevel, FromTheOpenGlVersionText) {
  struct Case { const char* version; int level; };
  // On desktop the major version decides: 2 gives 30, 3 gives 40 and 4 gives 50. OpenGL ES has its
  // own scale, where 3.2 gives 35. The words before the number are skipped, and 10.0 gives 0, so a
  // major version above 4 isn't simply taken as the highest level.
  const Case cases[] = {
      {"4.6.0 NVIDIA 525.147.05", 50}, {"3.3 (Core Profile) Mesa 22.3.6", 40},
      {"2.1 Mesa 22.3.6", 30},          {"OpenGL ES 3.2 Mesa 22.3.6", 35},
      {"OpenGL ES 2.0", 30},            {"OpenGL 4.1 ATI", 50},
      {"1.4", 0},                       {"", 0},
      {"garbage", 0},                   {"10.0", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SdlDevice::ShaderLevelFromGLVersion(c.version), c.level) << c.version;
}

TEST_F(DeviceTest, MachineFactsComeFromThisHost) {
  // Real values differ between machines, so these checks ask for plausible answers, not exact
  // ones.
  EXPECT_GT(Device::processorCount(), 0);
  EXPECT_GT(Device::systemMemorySize(), 0);
  EXPECT_GT(Device::totalReservedMemory(), 0);
  EXPECT_FALSE(Device::operatingSystem().empty());
  EXPECT_FALSE(Device::processorType().empty());
  const std::string model = Device::deviceModel();
  EXPECT_FALSE(model.empty());
  EXPECT_EQ(model.find('|'), std::string::npos);
  const std::string ip = Device::hostIPv4Address();
  in_addr parsed{};
  // A host without a suitable interface gives an empty string, which is accepted; otherwise the
  // text must parse as IPv4.
  EXPECT_TRUE(ip.empty() || inet_pton(AF_INET, ip.c_str(), &parsed) == 1) << ip;
}

TEST(Vibrate, WithoutAControllerDoesNothingAndTestsCanCountIt) {
  EXPECT_FALSE(SdlDevice::RumbleController(10));  // no controller on this machine
  Handheld::Vibrate();                              // nothing happens, nothing breaks
  int calls = 0;
  Handheld::SetVibratorForTesting([&calls] { ++calls; });
  Handheld::Vibrate();
  // The lambda holds a reference to the local calls, so it is removed before the test returns.
  Handheld::SetVibratorForTesting(nullptr);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace ka
