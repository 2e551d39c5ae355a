/*
 * Carries a component's enabled state and ties it to the current Engine. Switching it on goes
 * through GameObject::Wake and switching it off raises OnDisable here, both only while the object
 * is active. Routines are started and stopped through the engine with the component as their
 * owner, and calls made without an engine do nothing.
 */
#include "platform/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/engine.h"

namespace ka {

// Raises no hooks: the derived part is already gone here, so an override could not be reached.
Component::~Component() {
  if (Engine* e = Engine::Current()) {
    e->StopRoutinesOf(this);
    e->Unregister(this);
  }
}

Transform& Component::transform() const { return _gameObject->transform(); }

bool Component::isActiveAndEnabled() const { return _enabled && _gameObject && _gameObject->activeInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (!_gameObject) return;
  _gameObject->transform().HierarchyChanged();
  // On an inactive object only the flag changes; RefreshActive acts on it once the object is
  // switched on.
  if (!_gameObject->activeInHierarchy()) return;
  if (enabled) {
    GameObject::Wake(this);
  } else if (_enabledCalled) {
    // Cleared before the hook runs, so a nested switch-off inside OnDisable cannot raise it a
    // second time.
    _enabledCalled = false;
    Engine::Guard(this, "OnDisable", [this] { OnDisable(); });
    if (Engine* e = Engine::Current()) e->StopRoutinesOf(this);
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  Engine* e = Engine::Current();
  return e ? e->StartRoutine(this, std::move(routine)) : 0;
}

void Component::StopRoutine(RoutineHandle handle) {
  if (Engine* e = Engine::Current()) e->StopRoutine(handle);
}

void Component::StopAllRoutines() {
  if (Engine* e = Engine::Current()) e->StopRoutinesOf(this);
}

const char* Component::TypeName() const {
  // Error reports only: the text lives in a per-thread buffer that the next call overwrites.
  thread_local std::string name;
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. If it fails, the
  // raw type name is used.
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
  name = (status == 0 && d) ? d.get() : typeid(*this).name();
  if (name.rfind("ka::", 0) == 0) name.erase(0, 4);
  return name.c_str();
}

}  // namespace ka
