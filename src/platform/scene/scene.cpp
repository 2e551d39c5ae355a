/*
 * Owns the root objects of one scene and switches them on together. Builders fill the tree first;
 * Activate then marks the active objects, wakes their components and tells the engine, in that
 * order. DetachRoot and AdoptRoot hand a root to another scene without destroying it.
 */
#include "platform/scene/scene.h"

#include <algorithm>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"
#include "platform/time/engine.h"

namespace ka {

Scene::Scene(std::string name) : _name(std::move(name)) {}

Scene::~Scene() {
  while (!_roots.empty()) _roots.pop_back();
}

GameObject& Scene::CreateObject(std::string name) { return AddRoot(std::move(name), std::make_unique<Transform>()); }

GameObject& Scene::AddRoot(std::string name, std::unique_ptr<Transform> transform) {
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), this, nullptr, std::move(transform)));
  GameObject& ref = *go;
  _roots.push_back(std::move(go));
  if (ref.activeInHierarchy())
    if (Engine* e = Engine::Current()) e->NotifyActivated(ref);
  return ref;
}

// Matches the text before the first slash to a root and leaves the rest to that root: "A/B/C"
// looks for root "A" and asks it for "B/C". When roots share a name, a failed search goes on to
// the next of them.
GameObject* Scene::Find(std::string_view path) const {
  const std::size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& r : _roots) {
    if (r->name() != head) continue;
    if (slash == std::string_view::npos) return r.get();
    if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
  }
  return nullptr;
}

void Scene::Activate() {
  if (_activated) return;
  _activated = true;
  if (Engine* e = Engine::Current()) _loadTime = e->gameTime();
  // Flags first, so every hook sees the final hierarchy; then the scene's creation order wakes
  // its components before anything else; then the rest, in hierarchy order.
  std::vector<GameObject*> active;
  for (const auto& r : _roots) r->MarkActiveTree(true, active);
  for (Component* c : _creationOrder) GameObject::Wake(c);
  // Weak handles, because a hook may destroy objects later in the list; both passes below then
  // skip them.
  std::vector<Weak<GameObject>> order(active.begin(), active.end());
  std::vector<Component*> comps;
  for (auto& w : order) {
    GameObject* g = w.get();
    if (!g || !g->activeInHierarchy()) continue;
    comps.clear();
    // Copied, since a hook may add components while the loop runs.
    for (const auto& c : g->components()) comps.push_back(c.get());
    for (Component* c : comps)
      if (c != &g->transform()) GameObject::Wake(c);
  }
  if (Engine* e = Engine::Current())
    for (auto& w : order)
      if (GameObject* g = w.get(); g && g->activeInHierarchy()) e->NotifyActivated(*g);
}

std::unique_ptr<GameObject> Scene::DetachRoot(GameObject* root) {
  auto it = std::find_if(_roots.begin(), _roots.end(), [root](const auto& p) { return p.get() == root; });
  if (it == _roots.end()) return nullptr;
  auto owned = std::move(*it);
  _roots.erase(it);
  return owned;
}

// An index below 0 or past the last root appends: with 3 roots, 2 inserts before the last and 3
// appends.
void Scene::AdoptRoot(std::unique_ptr<GameObject> root, int index) {
  root->SetScene(this);
  if (index < 0 || index >= static_cast<int>(_roots.size())) _roots.push_back(std::move(root));
  else _roots.insert(_roots.begin() + index, std::move(root));
}

}  // namespace ka
