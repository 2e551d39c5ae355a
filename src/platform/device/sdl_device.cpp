// SdlDevice: renderer and display facts from SDL, and the controller rumble.
#include "platform/device/sdl_device.h"

#include <SDL.h>

#include <cctype>
#include <string>

#include "platform/device/device.h"
#include "platform/log/log.h"

namespace ka {
namespace {

// The few GL entry points we read facts with, looked up through SDL (no GL headers needed).
constexpr unsigned kGlRenderer = 0x1F01;
// These three names are asked of glGetString; the NVX one goes to glGetIntegerv.
constexpr unsigned kGlVersion = 0x1F02;
constexpr unsigned kGlExtensions = 0x1F03;
constexpr unsigned kGlTotalMemoryNvx = 0x9048;  // GL_NVX_gpu_memory_info, in KB
using GlGetString = const unsigned char* (*)(unsigned);
using GlGetIntegerv = void (*)(unsigned, int*);

// A missing entry point and a null result both become an empty string, so callers only test for
// empty text.
std::string GlText(GlGetString get, unsigned name) {
  const unsigned char* text = get ? get(name) : nullptr;
  return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Needs a current GL context. Without one, or without glGetString, it returns and leaves info as
// the caller filled it.
void ReadOpenGl(Device::GraphicsInfo& info) {
  if (!SDL_GL_GetCurrentContext()) return;
  auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
  auto getIntegerv = reinterpret_cast<GlGetIntegerv>(SDL_GL_GetProcAddress("glGetIntegerv"));
  if (!getString) return;
  info.deviceName = GlText(getString, kGlRenderer);
  const std::string version = GlText(getString, kGlVersion);
  if (!version.empty()) {
    // ES version texts already start with "OpenGL" and desktop ones with the number, so "4.6.0
    // NVIDIA" becomes "OpenGL 4.6.0 NVIDIA" while "OpenGL ES 3.2" stays as it is.
    info.deviceVersion = version.rfind("OpenGL", 0) == 0 ? version : "OpenGL " + version;
    info.shaderLevel = SdlDevice::ShaderLevelFromGLVersion(version);
  }
  const std::string extensions = GlText(getString, kGlExtensions);
  // The memory query is a GL error where the extension is absent, so its name is looked up first.
  if (getIntegerv && extensions.find("GL_NVX_gpu_memory_info") != std::string::npos) {
    int kb = 0;
    getIntegerv(kGlTotalMemoryNvx, &kb);
    // KB to MB: 8388608 becomes 8192.
    info.memorySize = kb / 1024;
  }
}

// Returned by reference so that FindController can replace the cached handle, which stays open
// between rumbles.
SDL_GameController*& Controller() {
  static SDL_GameController* controller = nullptr;
  return controller;
}

// Keeps the open controller while it is attached; otherwise closes it and scans the joysticks
// again, so a controller plugged in later is found by the next call.
SDL_GameController* FindController() {
  SDL_GameController*& c = Controller();
  if (c && SDL_GameControllerGetAttached(c)) return c;
  if (c) {
    SDL_GameControllerClose(c);
    c = nullptr;
  }
  if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("DEVICE: game controllers unavailable: ") + SDL_GetError());
    return nullptr;
  }
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    // c is the cached slot itself, so a successful open is also the store; a failed one leaves
    // null there and the scan goes on.
    if ((c = SDL_GameControllerOpen(i))) return c;
  }
  return nullptr;
}

}  // namespace

void SdlDevice::ReadRenderer(SDL_Renderer* renderer) {
  Device::GraphicsInfo info;
  SDL_RendererInfo ri{};
  if (!renderer || SDL_GetRendererInfo(renderer, &ri) != 0) {
    // Default facts are still published, so those of an earlier renderer do not linger.
    Device::SetGraphics(info);
    return;
  }
  info.api = ri.name ? ri.name : Device::kNotAvailable;
  // The prefix also matches SDL's "opengles" and "opengles2" renderers.
  if (info.api.rfind("opengl", 0) == 0) ReadOpenGl(info);
  Device::SetGraphics(std::move(info));
}

void SdlDevice::ReadDisplay(SDL_Window* window) {
  // Starting from the current facts keeps the last screen size and refresh rate when the mode
  // query fails; the DPI drops to 0 instead.
  Device::DisplayInfo info = Device::display();
  if (!window) return;
  const int index = SDL_GetWindowDisplayIndex(window);
  SDL_DisplayMode mode{};
  if (index >= 0 && SDL_GetCurrentDisplayMode(index, &mode) == 0) {
    info.screenWidth = mode.w;
    info.screenHeight = mode.h;
    info.refreshRate = mode.refresh_rate;
  }
  float ddpi = 0.0f;
  info.dpi = (index >= 0 && SDL_GetDisplayDPI(index, &ddpi, nullptr, nullptr) == 0) ? ddpi : 0.0f;
  int w = 0, h = 0;
  // The renderer's output size is in pixels and can exceed the window size on high-DPI displays;
  // the window size is only the fallback.
  if (SDL_Renderer* r = SDL_GetRenderer(window); !r || SDL_GetRendererOutputSize(r, &w, &h) != 0)
    SDL_GetWindowSize(window, &w, &h);
  info.windowWidth = w;
  info.windowHeight = h;
  Device::SetDisplay(info);
}

void SdlDevice::SetHeadlessDisplay(int width, int height) {
  Device::DisplayInfo info;
  info.screenWidth = info.windowWidth = width;
  info.screenHeight = info.windowHeight = height;
  Device::SetDisplay(info);
}

bool SdlDevice::RumbleController(unsigned milliseconds) {
  SDL_GameController* c = FindController();
  // Also false when SDL reports that the controller cannot rumble.
  return c && SDL_GameControllerRumble(c, 0xFFFF, 0xFFFF, milliseconds) == 0;
}

int SdlDevice::ShaderLevelFromGLVersion(std::string_view version) {
  bool es = false;
  if (version.rfind("OpenGL ES", 0) == 0) {
    es = true;
    version.remove_prefix(9);
  } else if (version.rfind("OpenGL", 0) == 0) {
    version.remove_prefix(6);
  }
  // Skips to the first digit: "OpenGL ES 3.2" loses its 9-character prefix, then the space, and
  // "3.2" gives major 3, so 35.
  while (!version.empty() && !std::isdigit(static_cast<unsigned char>(version.front())))
    version.remove_prefix(1);
  if (version.empty()) return 0;
  const int major = version.front() - '0';
  // Only one digit is read as the major version, so "10.1" gives 0 rather than passing for 1.
  if (version.size() > 1 && std::isdigit(static_cast<unsigned char>(version[1]))) return 0;
  if (es) return major >= 3 ? 35 : (major == 2 ? 30 : 0);
  if (major >= 4) return 50;
  if (major == 3) return 40;
  if (major == 2) return 30;
  return 0;
}

}  // namespace ka
