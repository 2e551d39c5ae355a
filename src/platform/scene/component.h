// Component: the unit of behaviour. Override the hooks you need; the engine calls them only while
// the component is enabled and its object active in the hierarchy.
//
// Hook order for one component: Awake (on creation) → OnEnable → Start (before its first frame) →
// FixedUpdate (each physics step) / Update (each frame) … → OnDisable → OnDestroy.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/scene/object.h"
#include "platform/time/routine.h"

namespace ka {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject& gameObject() const { return *_gameObject; }
  /// Whether the component is on an object yet (it is from AddComponent on).
  bool attached() const { return _gameObject != nullptr; }
  Transform& transform() const;

  bool enabled() const { return _enabled; }
  /// Switching a component on or off raises OnEnable / OnDisable when its object is active.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Lifecycle hooks.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnValidate() {}

  // Physics hooks (dispatched after the step that found the contact).
  virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  /// Starts a timed sequence owned by this component; its first step runs inside this call.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// Whether Start has run (the engine's bookkeeping, visible for tests).
  bool started() const { return _started; }
  bool awoken() const { return _awoken; }

  /// Hook name of the kind of this component, for error reports ("UIController").
  virtual const char* TypeName() const;

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _enabledCalled = false;  // OnEnable raised and OnDisable not yet
  bool _started = false;
  bool _destroying = false;
  std::int32_t _registryIndex = -1;
};

}  // namespace ka

#include "platform/scene/game_object.h"  // the templates above need the object

namespace ka {

// ---- Component templates that need the object -------------------------------------------------

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return _gameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return _gameObject->GetComponentInParent<T>(); }

}  // namespace ka
