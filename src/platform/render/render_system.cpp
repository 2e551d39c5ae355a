// RenderSystem: clear, the layers in order, present.
#include "platform/render/render_system.h"

#include <algorithm>
#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"

namespace ka {

namespace {

RenderSystem* g_current = nullptr;

// Where an object sits in the loaded scenes, as sibling indices from its scene's place down.
void HierarchyKey(const GameObject& object, std::vector<int>& key) {
  key.clear();
  for (const GameObject* g = &object; g; g = g->parent()) key.push_back(g->GetSiblingIndex());
  int sceneIndex = 0;
  if (Engine* engine = Engine::Current()) {
    SceneManager& sm = engine->scenes();
    sceneIndex = sm.sceneCount();  // survivors draw after the loaded scenes
    for (int i = 0; i < sm.sceneCount(); ++i)
      if (&sm.GetSceneAt(i) == object.scene()) sceneIndex = i;
  }
  key.push_back(sceneIndex);
  std::reverse(key.begin(), key.end());
}

template <class T, class OrderOf>
void SortByOrderThenHierarchy(std::vector<T*>& items, OrderOf orderOf) {
  struct Entry {
    T* item;
    int order;
    std::vector<int> key;
  };
  static thread_local std::vector<Entry> entries;
  if (entries.size() < items.size()) entries.resize(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    entries[i].item = items[i];
    entries[i].order = orderOf(*items[i]);
    HierarchyKey(items[i]->gameObject(), entries[i].key);
  }
  std::sort(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(items.size()),
            [](const Entry& a, const Entry& b) {
              if (a.order != b.order) return a.order < b.order;
              return a.key < b.key;
            });
  for (std::size_t i = 0; i < items.size(); ++i) items[i] = entries[i].item;
}

}  // namespace

RenderSystem::RenderSystem(Engine* engine, Renderer* renderer)
    : EngineSystem(engine), _renderer(renderer), _previous(g_current) {
  g_current = this;
  AddLayer(kWorldLayer, "World", [](Renderer& r) { DrawWorld(r); });
}

RenderSystem::~RenderSystem() {
  if (_staticLayer != kNoTexture && _staticOwner && _staticOwner == _renderer) _staticOwner->ReleaseTexture(_staticLayer);
  if (g_current == this) g_current = _previous;
}

RenderSystem* RenderSystem::Current() { return g_current; }

std::uint64_t RenderSystem::AddLayer(int order, std::string name, DrawLayer draw) {
  const std::uint64_t id = _nextId++;
  Layer layer{id, order, std::move(name), std::move(draw)};
  auto at = std::upper_bound(_layers.begin(), _layers.end(), order,
                             [](int o, const Layer& l) { return o < l.order; });
  _layers.insert(at, std::move(layer));
  return id;
}

void RenderSystem::RemoveLayer(std::uint64_t id) {
  std::erase_if(_layers, [&](const Layer& l) { return l.id == id; });
}

void RenderSystem::Render() {
  if (!_renderer) return;
  const PixelSize size = _renderer->ScreenSize();
  if (size.width > 0 && size.height > 0) Screen::SetSize(size.width, size.height);
  const Camera* cam = Camera::main().get();
  _renderer->BeginFrame(cam ? cam->backgroundColor() : Color::black());
  DrawLayers();
  _renderer->EndFrame();
}

void RenderSystem::DrawLayers() {
  if (!_renderer) return;
  // A layer may add or remove layers while drawing: walk the ids the pass began with, so a removed
  // layer is skipped and an added one waits for the next frame.
  _passIds.clear();
  for (const Layer& l : _layers) _passIds.push_back(l.id);
  for (const std::uint64_t id : _passIds) {
    auto it = std::find_if(_layers.begin(), _layers.end(), [&](const Layer& l) { return l.id == id; });
    if (it == _layers.end() || !it->draw) continue;
    DrawLayer draw = it->draw;  // the layer may remove itself while it draws
    draw(*_renderer);
  }
}

void RenderSystem::DrawWorld(Renderer& renderer) {
  const Camera* camera = Camera::main().get();
  if (!camera) return;
  static thread_local std::vector<SpriteRenderer*> sprites;
  static thread_local std::vector<ParticleSystem*> particles;
  sprites.clear();
  particles.clear();
  SpriteRenderer::CollectActive(sprites);
  ParticleSystem::CollectActive(particles);
  SortByOrderThenHierarchy(sprites, [](const SpriteRenderer& r) { return r.sortingOrder(); });
  SortByOrderThenHierarchy(particles, [](const ParticleSystem& p) { return p.settings.sortingOrder; });
  std::size_t statics = 0;
  while (statics < sprites.size() && sprites[statics]->isStatic()) ++statics;
  std::size_t first = 0;
  if (statics > 0 && g_current && g_current->_renderer == &renderer &&
      g_current->DrawStaticLayer(renderer, *camera, sprites, statics))
    first = statics;
  for (std::size_t i = first; i < sprites.size(); ++i) sprites[i]->Draw(renderer, *camera);
  for (ParticleSystem* p : particles) p->Draw(renderer, *camera);
  if (g_current) g_current->_lastSpriteCount = static_cast<int>(sprites.size());
}

}  // namespace ka

namespace ka {

namespace {

constexpr float kMaxStaticShift = 24.0f;  // pixels: a shake's reach, not a camera that went elsewhere

/// Whether `now` is `was` with every quad moved by one offset (and nothing else changed), and by how much.
bool ShiftedBy(const std::vector<TexturedQuad>& was, const std::vector<TexturedQuad>& now, Vector2& shift) {
  if (was.size() != now.size() || was.empty()) return false;
  const Vector2 by = now[0].dest.position - was[0].dest.position;
  if (std::fabs(by.x) > kMaxStaticShift || std::fabs(by.y) > kMaxStaticShift) return false;
  for (std::size_t i = 0; i < was.size(); ++i) {
    TexturedQuad moved = was[i];
    const Vector2 d = now[i].dest.position - moved.dest.position;
    if (std::fabs(d.x - by.x) > 0.01f || std::fabs(d.y - by.y) > 0.01f) return false;
    moved.dest.position = now[i].dest.position;
    if (!(moved == now[i])) return false;
  }
  shift = by;
  return true;
}

}  // namespace

bool RenderSystem::DrawStaticLayer(Renderer& renderer, const Camera& camera, const std::vector<SpriteRenderer*>& sprites,
                                   std::size_t count) {
  Vector2 shift{};
  if (!ComposeStaticLayer(renderer, camera, sprites, count, shift)) return false;
  const PixelSize screen = renderer.ScreenSize();
  TexturedQuad layer;
  layer.texture = _staticLayer;
  layer.dest = QuadPlacement::FromRect(Rect{shift.x, shift.y, static_cast<float>(screen.width), static_cast<float>(screen.height)});
  layer.opaque = true;
  renderer.DrawTexture(layer);
  return true;
}

bool RenderSystem::ComposeStaticLayer(Renderer& renderer, const Camera& camera,
                                      const std::vector<SpriteRenderer*>& sprites, std::size_t count, Vector2& shift) {
  if (_staticOwner != &renderer) {
    _staticOwner = &renderer;
    _staticLayer = kNoTexture;  // a handle of another renderer means nothing here
  }
  _staticScratch.clear();
  for (std::size_t i = 0; i < count; ++i) {
    TexturedQuad q;
    if (sprites[i]->Quad(renderer, camera, q)) _staticScratch.push_back(q);
  }
  const Color clear = camera.backgroundColor();
  const PixelSize screen = renderer.ScreenSize();
  const bool sameScreen = _staticLayer != kNoTexture && renderer.TextureSize(_staticLayer) == screen &&
                          screen == _staticScreen && clear == _staticClear;
  // A camera shaking for a moment moves everything in the layer by one offset: the layer is copied
  // shifted instead of composited every frame of the shake (a strip as wide as the shake, a few
  // pixels, goes without it at one edge meanwhile). A camera that stays moved gets a new layer.
  shift = {};
  const bool changed = _staticScratch != _staticQuads;
  const bool shifted = sameScreen && changed && _staticShiftedFrames < kMaxShiftedStaticFrames &&
                       ShiftedBy(_staticQuads, _staticScratch, shift);
  _staticShiftedFrames = shifted ? _staticShiftedFrames + 1 : 0;
  if (!shifted && (!sameScreen || changed)) {
    // Cleared as the screen is, then drawn as they would be on it: the copy gives the same pixels.
    _staticLayer = renderer.BeginLayer(_staticLayer, clear);
    if (_staticLayer == kNoTexture) return false;
    for (const TexturedQuad& q : _staticScratch) renderer.DrawTexture(q);
    renderer.EndLayer();
    _staticQuads.swap(_staticScratch);
    _staticClear = clear;
    _staticScreen = screen;
    ++_staticLayerDraws;
  }
  return true;
}

void RenderSystem::Prewarm(const Scene& scene, const Camera& camera) {
  if (!_renderer) return;
  // The sprites that will be enabled once the scene is active, in the order the world pass sorts.
  std::vector<SpriteRenderer*> sprites;
  for (SpriteRenderer* r : scene.FindObjectsOfType<SpriteRenderer>(true)) {
    bool active = r->enabled();
    for (const GameObject* g = &r->gameObject(); g && active; g = g->parent()) active = g->activeSelf();
    if (active) sprites.push_back(r);
  }
  SortByOrderThenHierarchy(sprites, [](const SpriteRenderer& r) { return r.sortingOrder(); });
  std::size_t statics = 0;
  while (statics < sprites.size() && sprites[statics]->isStatic()) ++statics;
  Vector2 shift{};
  if (statics > 0) ComposeStaticLayer(*_renderer, camera, sprites, statics, shift);
  if (statics == sprites.size()) return;
  // The others are drawn once into a scratch layer: a picture larger than the screen is rasterised
  // only where it shows, which only a draw tells.
  const TextureHandle scratch = _renderer->BeginLayer(kNoTexture, Color::clear());
  for (std::size_t i = statics; i < sprites.size(); ++i) {
    TexturedQuad q;
    if (sprites[i]->Quad(*_renderer, camera, q) && scratch != kNoTexture) _renderer->DrawTexture(q);
  }
  if (scratch == kNoTexture) return;
  _renderer->EndLayer();
  _renderer->ReleaseTexture(scratch);
}

}  // namespace ka
