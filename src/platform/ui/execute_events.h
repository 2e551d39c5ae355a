// ExecuteEvents: delivers an event to the components of an object that implement its interface.
//
//   ExecuteEvents::Execute<IPointerClickHandler>(go, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
//
// Only enabled components of active objects receive events. The handlers are gathered before the
// first is called, so a handler that adds or removes components does not disturb the delivery;
// a handler destroyed by an earlier one (at once) is skipped.
#pragma once
#include <algorithm>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace ka {

class ExecuteEvents {
 public:
  /// Whether `go` has an enabled component implementing `Handler`.
  template <class Handler> static bool CanHandle(const GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    for (const auto& c : go.components())
      if (c->enabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
  }

  /// Sends the event to every handler on `go`; returns whether there was one.
  template <class Handler, class F> static bool Execute(GameObject* go, F&& call) {
    if (!go || !go->activeInHierarchy()) return false;
    std::vector<Weak<Component>> targets;
    for (const auto& c : go->components())
      if (c->enabled() && dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
    for (const Weak<Component>& w : targets) {
      Component* c = w.get();
      if (!c || !c->isActiveAndEnabled()) continue;
      call(*dynamic_cast<Handler*>(c));
    }
    return !targets.empty();
  }

  /// The first object from `go` up through its parents that handles `Handler`, or nullptr.
  template <class Handler> static GameObject* GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
      if (CanHandle<Handler>(*g)) return g;
    return nullptr;
  }

  /// Sends the event to the first object up the hierarchy that handles it; returns that object.
  template <class Handler, class F> static GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = GetEventHandler<Handler>(go);
    if (target) Execute<Handler>(target, call);
    return target;
  }
};

}  // namespace ka
