// SdlDevice: the SDL side of the device facts: renderer and display facts for Device, and the
// game-controller rumble behind Handheld::Vibrate.
#pragma once
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace ka {

class SdlDevice {
 public:
  /// Reads the renderer's API and, for OpenGL renderers, the GPU's name, version, shader level
  /// and memory into Device::SetGraphics. Call once the renderer exists.
  static void ReadRenderer(SDL_Renderer* renderer);
  /// Reads the window's display mode, DPI and drawable size into Device::SetDisplay. Call on
  /// creation and resize.
  static void ReadDisplay(SDL_Window* window);
  /// Headless runs: a display of the given drawable size, refresh and DPI unknown.
  static void SetHeadlessDisplay(int width, int height);

  /// Rumbles the first attached game controller; false when there is none.
  static bool RumbleController(unsigned milliseconds);

  /// Shader level from an OpenGL version text ("4.6.0 NVIDIA ...", "OpenGL ES 3.2 ..."):
  /// 50 for GL 4.x, 40 for GL 3.x, 30 for GL 2.x, 35 for ES 3.x, 30 for ES 2.x; 0 otherwise.
  static int ShaderLevelFromGLVersion(std::string_view version);
};

}  // namespace ka
