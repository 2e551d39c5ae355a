// Device: machine facts from the C library, /proc, /sys and /etc, read once and cached.
#include "platform/device/device.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <malloc.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/device/application.h"
#include "platform/io/files.h"
#include "platform/io/sha256.h"
#include "platform/log/log.h"

namespace ka {
namespace {

// An empty optional means the fact has not been read yet. A failed read is stored too, as "N/A" or
// an empty address, so it is not tried again until the slot is cleared.
struct DeviceState {
  std::optional<std::string> model, uniqueId, hostAddress, os, cpu;
  std::string machineIdPath;
  std::function<std::string()> hostAddressReader;
  Device::GraphicsInfo graphics;
  Device::DisplayInfo display;
};

DeviceState& S() {
  static DeviceState state;
  return state;
}

std::string Trim(std::string text) {
  const char* ws = " \t\r\n\v\f";
  const std::size_t b = text.find_first_not_of(ws);
  if (b == std::string::npos) return {};
  // The tail goes first, which leaves b valid. The early return above ensures that a character
  // other than white space exists, so find_last_not_of cannot give npos.
  text.erase(text.find_last_not_of(ws) + 1);
  return text.substr(b);
}

// The lines of a small system file; one the machine lacks is no error, so nothing is logged.
std::optional<std::vector<std::string>> SystemFileLines(const std::string& path) {
  if (!Files::Exists(path)) return std::nullopt;
  return Files::ReadAllLines(path);
}

// The first line of a small system file, trimmed (NULs of device-tree files dropped).
std::optional<std::string> FirstLine(const std::string& path) {
  const auto lines = SystemFileLines(path);
  if (!lines || lines->empty()) return std::nullopt;
  std::string line = lines->front();
  std::erase(line, '\0');
  line = Trim(std::move(line));
  if (line.empty()) return std::nullopt;
  return line;
}

// The value of the first "key : value" line of /proc/cpuinfo whose key is `key`.
std::optional<std::string> CpuInfo(std::string_view key) {
  // value_or returns the vector by value and the loop keeps it alive, so line stays valid after
  // the temporary optional is gone.
  for (const std::string& line : SystemFileLines("/proc/cpuinfo").value_or(std::vector<std::string>{})) {
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (Trim(line.substr(0, colon)) != key) continue;
    std::string value = Trim(line.substr(colon + 1));
    // An empty value does not end the search; a later line with the same key may still supply one.
    if (!value.empty()) return value;
  }
  return std::nullopt;
}

// The second file is consulted when the first is absent or has no usable PRETTY_NAME.
std::optional<std::string> OsReleaseName() {
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    for (const std::string& line : SystemFileLines(path).value_or(std::vector<std::string>{})) {
      if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
      // 12 is the length of "PRETTY_NAME=".
      std::string value = Trim(line.substr(12));
      // Quotes are removed only as a matching pair. The size test keeps a lone quote, which is
      // both front and back, from counting as one.
      if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
          value.back() == value.front())
        value = value.substr(1, value.size() - 2);
      if (!value.empty()) return value;
    }
  }
  return std::nullopt;
}

// Printable text with no '|' (the ads data object's separator).
std::string Clean(std::string text) {
  for (char& c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f || c == '|') c = ' ';
  }
  return Trim(std::move(text));
}

// Joins vendor and product with a space, or uses whichever exists. The device-tree name is a
// fallback for when both are missing.
std::string ReadModel() {
  const auto vendor = FirstLine("/sys/class/dmi/id/sys_vendor");
  const auto product = FirstLine("/sys/class/dmi/id/product_name");
  std::string model;
  if (vendor) model = *vendor;
  if (product) model += (model.empty() ? "" : " ") + *product;
  if (model.empty()) {
    if (auto tree = FirstLine("/proc/device-tree/model")) model = *tree;  // ARM boards
  }
  // Cleaning comes before the last empty test, so a name made only of separators ends as "N/A".
  model = Clean(std::move(model));
  return model.empty() ? Device::kNotAvailable : model;
}

std::string ReadUniqueId() {
  std::vector<std::string> paths;
  // A path set by tests replaces both standard places; if it cannot be read, they are not tried.
  if (!S().machineIdPath.empty()) paths.push_back(S().machineIdPath);
  else paths = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
  for (const std::string& path : paths) {
    // The raw id goes straight into the hash, and only the digest is returned and cached.
    if (auto id = FirstLine(path)) return Device::DeriveUniqueIdentifier(*id, Application::productName());
  }
  Log::Warning("DEVICE: no machine id readable; the device identifier is unavailable");
  return Device::kNotAvailable;
}

std::string ReadHostAddress() {
  if (S().hostAddressReader) return S().hostAddressReader();
  // The interfaces, not a lookup of our own name: that one can wait seconds on a name server.
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) {
    Log::Warning(std::string("DEVICE: getifaddrs failed: ") + std::strerror(errno) + "; no host address");
    return {};
  }
  std::string address = Device::LastIPv4Address(list);
  freeifaddrs(list);
  return address;
}

// Gives the distribution's name with the kernel in brackets, or the kernel alone when no
// os-release file names it.
std::string ReadOs() {
  utsname u{};
  if (uname(&u) != 0) return Device::kNotAvailable;
  const std::string kernel = std::string(u.sysname) + " " + u.release + " " + u.machine;
  if (auto name = OsReleaseName()) return *name + " (" + kernel + ")";
  return kernel;
}

std::string ReadCpu() {
  // The key that names the processor differs between architectures. Each key is looked for through
  // the whole file before the next is tried, so the order here is the order of preference.
  for (const char* key : {"model name", "Hardware", "Processor", "cpu model"})
    if (auto v = CpuInfo(key)) return Clean(*v);
  utsname u{};
  if (uname(&u) == 0) return u.machine;
  return Device::kNotAvailable;
}

// Calls read only while the slot is empty. The result refers to the string inside the slot, so it
// must not be used after the slot is cleared.
template <class F> const std::string& Cached(std::optional<std::string>& slot, F read) {
  if (!slot) slot = read();
  return *slot;
}

}  // namespace

// ---- Identity ------------------------------------------------------------------------------

const std::string& Device::deviceModel() { return Cached(S().model, ReadModel); }

// Returned as a copy, so the caller's text outlives a later change of the machine id path.
std::string Device::deviceUniqueIdentifier() { return Cached(S().uniqueId, ReadUniqueId); }

std::string Device::DeriveUniqueIdentifier(std::string_view machineId, std::string_view appName) {
  std::string input;
  input.reserve(appName.size() + machineId.size() + 1);
  // The line break keeps the two parts apart: without it, "ab" with "c" and "a" with "bc" would
  // hash the same input.
  input.append(appName).append("\n").append(machineId);
  return Sha256::Hex(input);
}

void Device::SetMachineIdPathForTesting(std::string path) {
  S().machineIdPath = std::move(path);
  // Without this the identifier cached from the former path would still be returned.
  S().uniqueId.reset();
}

// ---- Host address --------------------------------------------------------------------------

std::string Device::hostIPv4Address() { return Cached(S().hostAddress, ReadHostAddress); }

std::string Device::LastIPv4Address(const ifaddrs* list) {
  std::string last;
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    // The reachability test must come first, since it also rejects entries with a null ifa_addr.
    // It accepts IPv6 too, so the family is then narrowed to IPv4.
    if (!Application::IsReachableInterface(*i) || i->ifa_addr->sa_family != AF_INET) continue;
    const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
    std::array<char, INET_ADDRSTRLEN> text{};
    // Each match overwrites the one before: with two reachable IPv4 interfaces the later in the
    // list is returned.
    if (inet_ntop(AF_INET, &in->sin_addr, text.data(), text.size())) last = text.data();
  }
  return last;
}

void Device::SetHostAddressReaderForTesting(std::function<std::string()> read) {
  S().hostAddressReader = std::move(read);
  S().hostAddress.reset();
}

// ---- OS, CPU and memory --------------------------------------------------------------------

const std::string& Device::operatingSystem() { return Cached(S().os, ReadOs); }
const std::string& Device::processorType() { return Cached(S().cpu, ReadCpu); }

int Device::processorCount() {
  const long n = sysconf(_SC_NPROCESSORS_ONLN);
  // sysconf gives -1 when it cannot tell, which becomes 0 here.
  return n > 0 ? static_cast<int>(n) : 0;
}

int Device::systemMemorySize() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  // Widened before multiplying, as the byte count can exceed 32 bits. With 4194304 pages of 4096
  // bytes, the shift by 20 gives 16384 MB.
  return static_cast<int>((static_cast<std::int64_t>(pages) * pageSize) >> 20);
}

std::int64_t Device::totalReservedMemory() {
  // Read with plain calls into a stack buffer: the overlay asks every second, mid-round.
  char buf[128];
  const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  const ssize_t n = read(fd, buf, sizeof buf - 1);
  close(fd);
  if (n <= 0) return 0;
  const char* p = buf;
  const char* end = buf + n;
  std::int64_t size = 0, resident = 0;
  auto r = std::from_chars(p, end, size);
  // The first two fields of statm are total and resident size in pages. The end test comes before
  // *r.ptr is read, so a short read cannot run past the data.
  if (r.ec != std::errc{} || r.ptr == end || *r.ptr != ' ') return 0;
  r = std::from_chars(r.ptr + 1, end, resident);
  if (r.ec != std::errc{}) return 0;
  const long pageSize = sysconf(_SC_PAGESIZE);
  // Pages to bytes: 2500 resident pages of 4096 bytes give 10240000.
  return pageSize > 0 ? resident * pageSize : 0;
}

std::int64_t Device::totalAllocatedMemory() {
  const struct mallinfo2 info = mallinfo2();
  // Large blocks that malloc maps directly are counted in hblkhd and not in uordblks, so both are
  // needed.
  return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

// ---- Graphics and display ------------------------------------------------------------------

const Device::GraphicsInfo& Device::graphics() { return S().graphics; }

// Fills in what the backend left blank, so readers always find "N/A" or 0 for an unknown fact.
void Device::SetGraphics(GraphicsInfo info) {
  if (info.deviceName.empty()) info.deviceName = kNotAvailable;
  if (info.deviceVersion.empty()) info.deviceVersion = kNotAvailable;
  if (info.api.empty()) info.api = kNotAvailable;
  if (info.shaderLevel < 0) info.shaderLevel = 0;
  if (info.memorySize < 0) info.memorySize = 0;
  S().graphics = std::move(info);
}

const Device::DisplayInfo& Device::display() { return S().display; }

void Device::SetDisplay(DisplayInfo info) {
  if (info.refreshRate < 0) info.refreshRate = 0;
  if (!(info.dpi > 0.0f)) info.dpi = 0.0f;  // also NaN
  S().display = info;
}

// Also drops the test overrides for the machine id path and the address reader. References
// obtained earlier from deviceModel, operatingSystem or processorType must not be used afterwards.
void Device::Reset() { S() = DeviceState{}; }

}  // namespace ka
