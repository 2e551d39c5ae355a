/*
 * Adds the UI to the frame as two render layers and takes both out again on destruction.
 */
#include "platform/ui/ui_system.h"

#include "platform/render/render_system.h"
#include "platform/ui/canvas.h"

namespace ka {

UISystem::UISystem(RenderSystem& renderSystem) : _renderSystem(renderSystem) {
  // One UI pass a frame, before the first canvas draws.
  _worldLayer = _renderSystem.AddLayer(kWorldCanvasLayer, "UI World Canvases", [](Renderer& r) {
    Canvas::ForceUpdateCanvases();
    Canvas::DrawCanvases(r, true);
  });
  // Only draws: the world layer comes earlier in the frame and has already updated the canvases.
  _screenLayer = _renderSystem.AddLayer(RenderSystem::kUILayer, "UI", [](Renderer& r) { Canvas::DrawCanvases(r, false); });
}

UISystem::~UISystem() {
  _renderSystem.RemoveLayer(_worldLayer);
  _renderSystem.RemoveLayer(_screenLayer);
}

}  // namespace ka
