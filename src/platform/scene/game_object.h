// GameObject: a named node of a scene with one Transform, its components and ordered children.
// The scene owns root objects, an object owns its children and components.
#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/object.h"

namespace ka {

class Component;
class Transform;
class RectTransform;
class Scene;

class GameObject : public Object {
 public:
  ~GameObject() override;

  Transform& transform() const { return *_transform; }
  Scene* scene() const { return _scene; }

  bool activeSelf() const { return _activeSelf; }
  /// Active itself, every parent active, and its scene running.
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  int layer() const { return _layer; }
  /// Changing the layer tells the physics to refilter the object's colliders at once.
  void SetLayer(int layer);

  const std::string& prefabName() const { return _prefab; }

  // Hierarchy.
  GameObject* parent() const { return _parent; }
  int childCount() const { return static_cast<int>(_children.size()); }
  GameObject& GetChild(int index) const { return *_children.at(static_cast<std::size_t>(index)); }
  /// Finds a direct child by name, or a descendant by a "A/B/C" path.
  GameObject* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// Moves this object under `parent` (nullptr: a root of its scene). With `worldPositionStays`
  /// the world position, rotation and scale are kept; otherwise the local values are.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  /// Creates a child object with a plain Transform.
  GameObject& CreateChild(std::string name);
  /// Creates a child object whose transform is a `TransformT` (a RectTransform for UI objects).
  template <class TransformT> GameObject& CreateChildAs(std::string name) {
    return AddChild(std::move(name), std::make_unique<TransformT>());
  }
  GameObject& AddChild(std::string name, std::unique_ptr<Transform> transform);

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T> T* GetComponent() const {
    for (const auto& c : _components)
      if (auto* p = dynamic_cast<T*>(c.get())) return p;
    return nullptr;
  }
  template <class T> void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components)
      if (auto* p = dynamic_cast<T*>(c.get())) out.push_back(p);
  }
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (auto* p = GetComponent<T>()) return p;
    for (const auto& ch : _children)
      if (auto* p = ch->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  /// Every T on this object and its descendants, in hierarchy order.
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  template <class T> T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->_parent)
      if (auto* p = g->GetComponent<T>()) return p;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

  /// Removes a component now (Destroy defers this to the end of the frame).
  void RemoveComponent(Component* component);

  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !_activeInHierarchy) return;
    GetComponents(out);
    for (const auto& ch : _children) ch->CollectInChildren(out, includeInactive);
  }

 private:
  friend class Component;  // SetEnabled wakes the component
  friend class Scene;
  friend class Engine;
  friend class Prefabs;
  friend void DestroyImmediate(GameObject* object);
  GameObject(std::string name, Scene* scene, GameObject* parent, std::unique_ptr<Transform> transform);

  void Attach(std::unique_ptr<Component> component);
  void RefreshActive(bool parentActive);
  /// Raises the active flags of this subtree without hooks, listing the objects now active.
  void MarkActiveTree(bool parentActive, std::vector<GameObject*>& out);
  /// Awake (once) then OnEnable (if enabled) for one component of an active object.
  static void Wake(Component* c);
  void SetScene(Scene* scene);

  Transform* _transform = nullptr;  // always _components[0]
  Scene* _scene = nullptr;
  GameObject* _parent = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<std::unique_ptr<GameObject>> _children;
  std::string _prefab;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  bool _destroyed = false;
};

}  // namespace ka
