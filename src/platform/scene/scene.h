// Scene: a tree of objects that loads, activates and unloads as one.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"

namespace ka {

class Component;

class Scene {
 public:
  explicit Scene(std::string name);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return _name; }
  /// A built scene runs no hooks until it is activated.
  bool activated() const { return _activated; }

  /// Creates a root object with a plain Transform.
  GameObject& CreateObject(std::string name);
  /// Creates a root object whose transform is a `TransformT` (a RectTransform for UI objects).
  template <class TransformT> GameObject& CreateObjectAs(std::string name) {
    return AddRoot(std::move(name), std::make_unique<TransformT>());
  }
  GameObject& AddRoot(std::string name, std::unique_ptr<Transform> transform);
  int rootCount() const { return static_cast<int>(_roots.size()); }
  GameObject& GetRoot(int index) const { return *_roots.at(static_cast<std::size_t>(index)); }
  /// Finds a root by name, or an object by its "Root/Child/…" path.
  GameObject* Find(std::string_view path) const;

  /// The components whose Awake must run first when the scene activates, in this order; every
  /// other component follows in hierarchy order. This is the scene's creation order.
  void SetCreationOrder(std::vector<Component*> first) { _creationOrder = std::move(first); }

  /// Runs on-creation hooks (Awake, then OnEnable) in the creation order. Called once.
  void Activate();

  /// Every component of kind T in this scene, in hierarchy order.
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& r : _roots) r->CollectInChildren(out, includeInactive);
    return out;
  }

  /// Time (game clock) at which the scene was activated.
  double loadTime() const { return _loadTime; }

 private:
  friend class GameObject;
  friend class SceneManager;
  friend void DestroyImmediate(GameObject* object);
  std::unique_ptr<GameObject> DetachRoot(GameObject* root);
  void AdoptRoot(std::unique_ptr<GameObject> root, int index = -1);
  std::vector<std::unique_ptr<GameObject>>& roots() { return _roots; }

  std::string _name;
  std::vector<std::unique_ptr<GameObject>> _roots;
  std::vector<Component*> _creationOrder;
  bool _activated = false;
  double _loadTime = 0.0;
};

}  // namespace ka
