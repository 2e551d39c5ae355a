// Canvas: the root of a UI tree and how it meets the screen.
//
//   ScreenSpaceOverlay  drawn over the world; its root rect covers the screen, scaled by the
//                       CanvasScaler on the same object, so world positions inside it are screen
//                       pixels (origin bottom-left, y up). Canvases draw in sorting order.
//   ScreenSpaceCamera   laid out and drawn as an overlay; the camera is remembered for those who
//                       ask (the game's UI root names the main camera this way).
//   WorldSpace          its rect lives in world units and is drawn through the camera (the
//                       world camera, else the main camera) above the sprites and below the
//                       screen-space canvases, e.g. pop-ups placed at arena positions.
//
// Inside a canvas, draw order is hierarchy order: an object draws after its parent and its
// earlier siblings. A subtree scaled to nothing on either axis draws nothing and cannot be hit.
// A canvas inside another canvas is part of the outer one's tree.
//
// The UI pass (ForceUpdateCanvases) sizes the root rects, then runs the layout groups and size
// fitters of the root canvases whose trees changed since their last layout. The draw layer and the
// EventSystem run it each frame; code that reads layout results right after changing a layout may
// run it too. What a layout depends on tells the canvas when it changes (SetLayoutDirty): the
// elements' rects, active states, parents, sibling order and components, texts and sprites, the
// layout components' settings, the screen's size and the renderer that measures texts. A layout's
// own changes mark the canvas again, so it runs once more the next pass and stops when a pass
// changes nothing.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/render/renderer.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer_event_data.h"

namespace ka {

class Camera;
class RectTransform;

class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  ~Canvas() override;

  RenderMode renderMode() const { return _renderMode; }
  void SetRenderMode(RenderMode mode);
  int sortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order);
  Camera* worldCamera() const { return _worldCamera.get(); }
  void SetWorldCamera(Camera* camera);
  /// UI units to screen pixels, set by the CanvasScaler (1 without one).
  float scaleFactor() const { return _scaleFactor; }
  void SetScaleFactor(float factor);
  /// Pixels of a sprite that make one UI unit at scale factor 1 (images' native size).
  float referencePixelsPerUnit() const { return _referencePixelsPerUnit; }
  void SetReferencePixelsPerUnit(float ppu);

  bool isRootCanvas() const;
  bool isScreenSpace() const { return _renderMode != RenderMode::WorldSpace; }
  RectTransform* rectTransform() const;

  // ---- Between the canvas's world and the screen ------------------------------------------------
  Vector2 WorldToScreen(Vector3 world) const;
  /// The point of the canvas's plane under a screen point; false without a camera (world space).
  bool ScreenToWorld(Vector2 screen, Vector3& world) const;
  /// Screen pixels per world unit of this canvas (1 for screen space).
  float PixelsPerWorldUnit() const;
  /// The camera that draws a world-space canvas: the world camera, else the main camera.
  Camera* RenderCamera() const;

  /// The outermost canvas above (or on) `object`, or nullptr.
  static Canvas* RootCanvasOf(const GameObject& object);

  // ---- The UI pass ------------------------------------------------------------------------------
  /// Sizes every root canvas to the screen and runs the layouts of those that changed.
  static void ForceUpdateCanvases();
  /// Something under (or on) `element` changed that its layout, drawing or pointer hits depend on:
  /// its root canvas lays out again in the next UI pass.
  static void SetLayoutDirty(const GameObject& element);
  /// The same for a setting of `changed` (a component not yet on an object changes nothing).
  static void SetLayoutDirty(const Component& changed);
  /// Whether the canvas's tree changed since its last layout.
  bool layoutDirty() const { return _layoutDirty; }
  /// Counts the changes to any canvas's tree (the EventSystem casts a still pointer again when it
  /// moves on).
  static std::uint64_t changeCount();
  /// Sizes this canvas's root rect to the screen (screen-space root canvases).
  void UpdateRootRect();

  /// Runs the UI pass, then draws the screen-space canvases in sorting order.
  static void DrawScreenSpace(Renderer& renderer);
  /// Draws without running the UI pass first (the frame ran it already).
  static void DrawCanvases(Renderer& renderer, bool worldSpace);
  /// Draws this canvas's tree.
  void Draw(Renderer& renderer) const;

  /// Every raycast target under the screen point, the top-most (drawn last) first.
  static std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  /// The same into `hits` (cleared first), for callers that keep a buffer.
  static void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& hits);
  /// Raycast targets of this canvas under the point, appended in draw order; `depth` counts on.
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& hits, int& depth) const;

  /// Enabled root canvases in draw order: world space first, then screen space by sorting order.
  static std::vector<Canvas*> RootCanvasesInDrawOrder();
  /// The same into `out` (cleared first), without allocating once `out` has grown.
  static void CollectRootCanvases(std::vector<Canvas*>& out);

  void OnEnable() override;
  void OnDisable() override;
  const char* TypeName() const override { return "Canvas"; }

 private:
  RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
  int _sortingOrder = 0;
  Weak<Camera> _worldCamera;
  float _scaleFactor = 1.0f;
  float _referencePixelsPerUnit = 100.0f;
  bool _layoutDirty = true;
};

}  // namespace ka
