// UISystem: puts the UI into the frame's render pass — the world-space canvases just above the
// world's sprites, the screen-space canvases on top in sorting order. Each draw runs the UI pass
// (root rects sized to the screen, layouts) first. Make one per game next to the RenderSystem,
// and destroy it first.
#pragma once
#include <cstdint>

namespace ka {

class RenderSystem;

class UISystem {
 public:
  static constexpr int kWorldCanvasLayer = 50;  // between RenderSystem::kWorldLayer and kUILayer

  explicit UISystem(RenderSystem& renderSystem);
  ~UISystem();
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

 private:
  RenderSystem& _renderSystem;
  std::uint64_t _worldLayer = 0;
  std::uint64_t _screenLayer = 0;
};

}  // namespace ka
