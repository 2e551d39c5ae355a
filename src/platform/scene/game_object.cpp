/*
 * Keeps the object tree and decides when component hooks run. Each object caches whether it is
 * active in the hierarchy; RefreshActive recomputes that from the parent's state and passes it
 * down, waking or disabling components on the way. Wake is the common route to Awake and OnEnable,
 * whether a component was just attached, enabled or reached by activation. Hooks may change the
 * tree while it is being walked, so flags are set before hooks run and walks use snapshots that
 * are checked against the live lists.
 */
#include "platform/scene/game_object.h"

#include <algorithm>
#include <deque>

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/time/engine.h"

namespace ka {
namespace {

// The snapshots RefreshActive walks, reused per nesting depth, so switching an object on or off
// (every pool take and return) allocates nothing once warm. A deque keeps the buffers of outer
// calls in place while deeper ones are added.
struct ActiveSnapshots {
  // Both deques are indexed by nesting depth and grow together, so a single size check covers the
  // two.
  std::deque<std::vector<Component*>> components;
  std::deque<std::vector<GameObject*>> children;
  std::size_t depth = 0;
};

ActiveSnapshots& Snapshots() {
  static auto* s = new ActiveSnapshots;  // never destroyed: objects may still switch off at exit
  return *s;
}

}  // namespace

// While a build is running the object starts inactive even under an active parent, which holds its
// hooks back. The transform is placed directly at index 0 without Attach, so it is neither
// registered nor woken here.
GameObject::GameObject(std::string name, Scene* scene, GameObject* parent, std::unique_ptr<Transform> transform)
    : Object(std::move(name)), _scene(scene), _parent(parent) {
  Engine* e = Engine::Current();
  const bool building = e && e->buildDepth() > 0;
  const bool parentActive = parent ? parent->_activeInHierarchy : (scene && scene->activated());
  _activeInHierarchy = parentActive && !building;
  _transform = transform.get();
  transform->_gameObject = this;
  _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
  _destroyed = true;
  // Children first, then components in reverse order of addition.
  while (!_children.empty()) _children.pop_back();
  while (_components.size() > 1) _components.pop_back();
  // Only the Transform is left by now. It goes last so that it still exists while the other
  // components are destroyed.
  _components.clear();
}

GameObject& GameObject::CreateChild(std::string name) { return AddChild(std::move(name), std::make_unique<Transform>()); }

GameObject& GameObject::AddChild(std::string name, std::unique_ptr<Transform> transform) {
  auto child = std::unique_ptr<GameObject>(new GameObject(std::move(name), _scene, this, std::move(transform)));
  GameObject& ref = *child;
  _children.push_back(std::move(child));
  ref._transform->HierarchyChanged();
  if (ref._activeInHierarchy)
    if (Engine* e = Engine::Current()) e->NotifyActivated(ref);
  return ref;
}

// ---- Components ------------------------------------------------------------------------------

void GameObject::Attach(std::unique_ptr<Component> component) {
  // The back pointer must be set before Wake, which dereferences it, and the component is
  // registered before its Awake can run. On an inactive object Wake returns at once and the hooks
  // wait for activation.
  Component* c = component.get();
  c->_gameObject = this;
  _components.push_back(std::move(component));
  _transform->ComponentsChanged();
  if (Engine* e = Engine::Current()) e->Register(c);
  Wake(c);
}

void GameObject::RemoveComponent(Component* component) {
  // The Transform cannot be removed, since transform() and the rest of the class rely on it being
  // there.
  if (!component || component == _transform) return;
  auto it = std::find_if(_components.begin(), _components.end(), [component](const auto& p) { return p.get() == component; });
  if (it == _components.end()) return;
  // The flag drops before the hook, so code in OnDisable that switches the component off again
  // does not raise it twice. The component stays in the list during both hooks and can still reach
  // its object.
  if (component->_enabledCalled) {
    component->_enabledCalled = false;
    Engine::Guard(component, "OnDisable", [component] { component->OnDisable(); });
  }
  // A component that never had Awake gets no OnDestroy either.
  if (component->_awoken) Engine::Guard(component, "OnDestroy", [component] { component->OnDestroy(); });
  // The hooks may have changed the list; look again before erasing.
  it = std::find_if(_components.begin(), _components.end(), [component](const auto& p) { return p.get() == component; });
  if (it != _components.end()) {
    _components.erase(it);
    _transform->ComponentsChanged();
  }
}

// ---- Activation ------------------------------------------------------------------------------

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  // A root has no parent to ask, so its scene's activated state stands in.
  const bool parentActive = _parent ? _parent->_activeInHierarchy : (_scene && _scene->activated());
  RefreshActive(parentActive);
}

void GameObject::RefreshActive(bool parentActive) {
  Engine* e = Engine::Current();
  const bool now = parentActive && _activeSelf && !(e && e->buildDepth() > 0);
  if (now == _activeInHierarchy) {
    // Our own state holds, but children built while a build was running may still be waiting.
    if (now)
      for (std::size_t i = 0; i < _children.size(); ++i) {
        GameObject* ch = _children[i].get();
        if (ch->_activeSelf && !ch->_activeInHierarchy) ch->RefreshActive(true);
      }
    return;
  }
  // Set before any hook runs: hooks see the new state, and Wake refuses to work while this is
  // false.
  _activeInHierarchy = now;
  _transform->HierarchyChanged();
  ActiveSnapshots& snapshots = Snapshots();
  if (snapshots.components.size() <= snapshots.depth) {
    snapshots.components.emplace_back();
    snapshots.children.emplace_back();
  }
  std::vector<Component*>& comps = snapshots.components[snapshots.depth];
  std::vector<GameObject*>& kids = snapshots.children[snapshots.depth];
  // Lowers the depth again on every way out. The depth is raised only after the two buffers are
  // picked, so a RefreshActive called from a hook uses the next pair instead of overwriting this
  // one.
  struct Nested {
    std::size_t& depth;
    ~Nested() { --depth; }
  } nested{++snapshots.depth};
  // Snapshot: hooks may add components or children.
  comps.clear();
  for (const auto& c : _components) comps.push_back(c.get());
  // Compares addresses without touching the component, because an earlier hook may have removed
  // and freed it.
  auto alive = [this](Component* c) {
    return std::any_of(_components.begin(), _components.end(), [c](const auto& p) { return p.get() == c; });
  };
  if (now) {
    for (Component* c : comps) {
      // A hook switched this object off again. That nested call has already disabled what was
      // woken, so waking the rest would be wrong.
      if (!_activeInHierarchy) break;
      if (c == _transform || !alive(c)) continue;
      Wake(c);
    }
    if (e && _activeInHierarchy) e->NotifyActivated(*this);
  } else {
    for (Component* c : comps) {
      if (c == _transform || !alive(c)) continue;
      if (c->_enabledCalled) {
        c->_enabledCalled = false;
        Engine::Guard(c, "OnDisable", [c] { c->OnDisable(); });
      }
      // Runs for disabled components too, not just those that got OnDisable.
      if (e) e->StopRoutinesOf(c);
    }
    if (e) e->NotifyDeactivated(*this);
  }
  // Taken after the component hooks, so children they added are included.
  kids.clear();
  for (const auto& ch : _children) kids.push_back(ch.get());
  for (GameObject* ch : kids) {
    const bool stillChild = std::any_of(_children.begin(), _children.end(), [ch](const auto& p) { return p.get() == ch; });
    // Passes the current flag rather than `now`, since a hook may have switched the object
    // meanwhile.
    if (stillChild) ch->RefreshActive(_activeInHierarchy);
  }
}

void GameObject::Wake(Component* c) {
  GameObject& go = *c->_gameObject;
  if (!go._activeInHierarchy) return;
  if (!c->_awoken) {
    c->_awoken = true;
    Engine::Guard(c, "Awake", [c] { c->Awake(); });
  }
  // Checked afresh because Awake may have switched the object off, disabled the component or
  // already caused its OnEnable.
  if (go._activeInHierarchy && c->_enabled && !c->_enabledCalled) {
    c->_enabledCalled = true;
    Engine::Guard(c, "OnEnable", [c] { c->OnEnable(); });
  }
}

// Lists parents before their children. An inactive object ends the descent, leaving the flags
// below it as they were.
void GameObject::MarkActiveTree(bool parentActive, std::vector<GameObject*>& out) {
  _activeInHierarchy = parentActive && _activeSelf;
  if (!_activeInHierarchy) return;
  out.push_back(this);
  for (auto& ch : _children) ch->MarkActiveTree(true, out);
}

void GameObject::SetLayer(int layer) {
  if (_layer == layer) return;
  _layer = layer;
  if (Engine* e = Engine::Current()) e->NotifyLayerChanged(*this);
}

// ---- Hierarchy -------------------------------------------------------------------------------

GameObject* GameObject::Find(std::string_view path) const {
  // Takes one path part per round: "A/B" looks for A among the children here, then for B among
  // A's. The first child with a matching name wins, a missing part gives null, and so does an
  // empty path, because `at` never leaves this object.
  const GameObject* at = this;
  while (!path.empty() && at) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& ch : at->_children)
      if (ch->name() == part) { next = ch.get(); break; }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

int GameObject::GetSiblingIndex() const {
  const auto& list = _parent ? _parent->_children : _scene->roots();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetSiblingIndex(int index) {
  auto& list = _parent ? _parent->_children : _scene->roots();
  const int from = GetSiblingIndex();
  if (from < 0) return;
  const int last = static_cast<int>(list.size()) - 1;
  // The index is the place in the finished list, and out-of-range values are clamped. Moving A to
  // 2 in [A, B, C] leaves [B, C] after the erase, then inserts at 2 to give [B, C, A].
  const int to = std::clamp(index, 0, last);
  if (to == from) return;
  // Ownership is taken out first; erasing the filled slot would destroy this object.
  auto owned = std::move(list[static_cast<std::size_t>(from)]);
  list.erase(list.begin() + from);
  list.insert(list.begin() + to, std::move(owned));
  _transform->HierarchyChanged();
}

void GameObject::SetAsLastSibling() {
  auto& list = _parent ? _parent->_children : _scene->roots();
  SetSiblingIndex(static_cast<int>(list.size()) - 1);
}

void GameObject::SetScene(Scene* scene) {
  _scene = scene;
  for (auto& ch : _children) ch->SetScene(scene);
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  // Climbs from the new parent to its root. Meeting this object on the way means the move would
  // close a loop.
  for (const GameObject* p = parent; p; p = p->_parent)
    if (p == this) {
      Log::Error("SCENE: [" + name() + "] SetParent: an object cannot become a child of itself or of its children");
      return;
    }
  // Read before the links change, as they are reapplied under the new parent.
  const Vector3 worldPos = _transform->position();
  const float worldRot = _transform->rotation();
  const Vector3 worldScale = _transform->lossyScale();
  _transform->HierarchyChanged();  // what it leaves

  // Holds the only ownership between leaving the old list and entering the new one.
  std::unique_ptr<GameObject> self;
  if (_parent) {
    auto& list = _parent->_children;
    auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
    self = std::move(*it);
    list.erase(it);
  } else {
    self = _scene->DetachRoot(this);
  }
  _parent = parent;
  if (parent) {
    // The whole subtree takes the new parent's scene. Without a parent, the object becomes a root
    // of the scene it is already in.
    if (parent->_scene != _scene) SetScene(parent->_scene);
    parent->_children.push_back(std::move(self));
  } else {
    _scene->AdoptRoot(std::move(self));
  }
  if (worldPositionStays) {
    _transform->SetPosition(worldPos);
    _transform->SetRotation(worldRot);
    const Vector3 ps = parent ? parent->_transform->lossyScale() : Vector3::one();
    // Local scale is world scale divided by the parent's: 6 under a parent of 2 gives 3. On an
    // axis where the parent's scale is 0, the world value is used undivided.
    auto div = [](float a, float b) { return b != 0.0f ? a / b : a; };
    _transform->SetLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
  }
  // Comes after relinking and placement, so hooks raised here see the object in its final
  // position.
  RefreshActive(parent ? parent->_activeInHierarchy : (_scene && _scene->activated()));
  _transform->HierarchyChanged();  // and where it arrives
}

}  // namespace ka
