/*
 * Assembles the whole debug overlay in code: a root object that carries the components and, below
 * it, a canvas with the overlay root they draw into. The root stays inactive until the last
 * setting is written, because the components read their settings when they wake.
 */
#include "debug/debug_object.h"

#include "debug/debug_exception.h"
#include "debug/debug_file.h"
#include "debug/debug_fps.h"
#include "debug/debug_screen.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace ka {

GameObject& DebugObject::Build(Scene& scene, const Settings& settings) {
  GameObject& root = scene.CreateObject("Debug");
  // Off while it is put together, so every setting is in place when the components wake.
  root.SetActive(false);

  GameObject& canvasGO = root.CreateChildAs<RectTransform>("Debug Canvas");
  Canvas& canvas = canvasGO.AddComponent<Canvas>();
  canvas.SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
  canvas.SetSortingOrder(settings.sortingOrder);
  CanvasScaler& scaler = canvasGO.AddComponent<CanvasScaler>();
  scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
  scaler.SetReferenceResolution(settings.referenceResolution);
  scaler.SetMatchWidthOrHeight(1.0f);
  GameObject& overlay = canvasGO.CreateChildAs<RectTransform>("Debug Root");

  // Added before the screen log and the frame-rate block, whose Awake looks up
  // DebugController::Instance and builds nothing without it.
  DebugController& controller = root.AddComponent<DebugController>();
  controller._displayBackgrounds = settings.displayBackgrounds;
  controller._backgroundAlpha = settings.backgroundAlpha;
  // The overlay root is handed over while everything still sleeps, so the controller has it before
  // the first block is requested.
  controller._debugGO = &overlay;
  root.AddComponent<DebugFile>();
  DebugScreen& screen = root.AddComponent<DebugScreen>();
  screen._anchor = settings.screenAnchor;
  DebugFPS& fps = root.AddComponent<DebugFPS>();
  fps._anchor = settings.fpsAnchor;
  const bool facts = settings.deviceFacts;
  // One setting drives all eight device switches.
  fps._platform = fps._cpuModel = fps._gpuModel = fps._gpuApi = fps._gpuSpec = facts;
  fps._ramSize = fps._screenData = fps._deviceModel = facts;
  root.AddComponent<DebugException>();

  root.SetActive(true);
  return root;
}

}  // namespace ka
