// RenderSystem: the frame's render pass. It draws its layers in order, lowest first: the world
// (every active SpriteRenderer through the main camera, sorted by sorting order, then hierarchy
// order; then particles) at kWorldLayer, and whatever else registers a layer — the UI layer draws
// its screen-space canvases on top with a higher order.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/math/color.h"
#include "platform/render/renderer.h"
#include "platform/time/engine.h"

namespace ka {

class Camera;
class Scene;
class SpriteRenderer;

class RenderSystem : public EngineSystem {
 public:
  using DrawLayer = std::function<void(Renderer&)>;
  static constexpr int kWorldLayer = 0;
  static constexpr int kUILayer = 100;
  /// How many frames in a row the static layer may be copied shifted (a camera shake) before a
  /// camera that stays moved gets a layer of its own.
  static constexpr int kMaxShiftedStaticFrames = 45;

  /// Draws `engine`'s frames (when one is given) through `renderer` (not owned); nullptr makes
  /// Render() a no-op (logic-only runs).
  RenderSystem(Engine* engine, Renderer* renderer);
  ~RenderSystem() override;

  /// The system of the running game (the last one made and not yet destroyed).
  static RenderSystem* Current();

  Renderer* renderer() const { return _renderer; }
  void SetRenderer(Renderer* renderer) { _renderer = renderer; }

  /// Adds a layer drawn each frame in `order` (equal orders: in the order added); returns its id.
  std::uint64_t AddLayer(int order, std::string name, DrawLayer draw);
  void RemoveLayer(std::uint64_t id);

  /// Clears with the main camera's background (black without a camera), draws every layer, presents.
  void Render() override;
  /// Draws every layer without clearing or presenting (tools that compose frames themselves).
  void DrawLayers();

  /// The world layer: sprites, then particles, through the main camera. The static sprites that
  /// sort under every other one come from a layer composited when they, the camera or the screen
  /// change, copied without blending over the cleared screen.
  static void DrawWorld(Renderer& renderer);

  /// Rasterises the pictures `scene`'s world will draw through `camera` (the scene built but not yet
  /// active: a background load), at the sizes it will draw them, and composites its static layer,
  /// so the scene's first frame draws from textures already made.
  void Prewarm(const Scene& scene, const Camera& camera);

  /// Times the static layer was composited (tests, benchmarks).
  int staticLayerDraws() const { return _staticLayerDraws; }

  /// Sprites drawn by the last world pass (tests, benchmarks).
  int lastSpriteCount() const { return _lastSpriteCount; }

 private:
  struct Layer {
    std::uint64_t id;
    int order;
    std::string name;
    DrawLayer draw;
  };
  Renderer* _renderer;
  std::vector<Layer> _layers;
  std::vector<std::uint64_t> _passIds;  // scratch of DrawLayers
  std::uint64_t _nextId = 1;
  int _lastSpriteCount = 0;
  RenderSystem* _previous = nullptr;
  // The static layer and what it shows, so it is composited again only when that changes.
  bool DrawStaticLayer(Renderer& renderer, const Camera& camera, const std::vector<SpriteRenderer*>& sprites,
                       std::size_t count);
  bool ComposeStaticLayer(Renderer& renderer, const Camera& camera, const std::vector<SpriteRenderer*>& sprites,
                          std::size_t count, Vector2& shift);
  Renderer* _staticOwner = nullptr;
  TextureHandle _staticLayer = kNoTexture;
  std::vector<TexturedQuad> _staticQuads;
  std::vector<TexturedQuad> _staticScratch;
  Color _staticClear{};
  PixelSize _staticScreen{};
  int _staticLayerDraws = 0;
  int _staticShiftedFrames = 0;  // frames in a row the layer has been copied shifted
};

}  // namespace ka
