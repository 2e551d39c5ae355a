/*
 * Drives the game frame by frame: advances the clocks, starts components and calls their hooks,
 * resumes coroutines, runs deferred destroys and gives the joined systems their turns. Hooks and
 * routines can add or remove components and routines while those two lists are being walked, so a
 * removal only empties a slot, new entries go at the end, and the lists are compacted once the
 * walk is over. An index taken during a frame therefore names the same entry until compaction,
 * whereas references into the vectors may not survive a hook call.
 */
#include "platform/time/engine.h"

#include <algorithm>
#include <string>

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/prefab.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace ka {
namespace {
Engine* g_current = nullptr;
}  // namespace

// Engines nest like a stack: the constructor remembers the current engine and the destructor makes
// it current again.
Engine::Engine() : _scenes(std::make_unique<SceneManager>()), _previous(g_current) {
  g_current = this;
  _registry.reserve(1024);
  _routines.reserve(256);
}

Engine::~Engine() {
  // Routines first: their frames point at components that are about to go.
  for (auto& r : _routines)
    if (r.handle) r.handle.destroy();
  _routines.clear();
  // Scenes go while the systems are still linked and g_current is untouched, so code run by their
  // teardown still finds both.
  _scenes.reset();
  // Systems that outlive the engine must not leave it later.
  for (EngineSystem* s : _systems) s->_engine = nullptr;
  if (g_current == this) g_current = _previous;
}

Engine* Engine::Current() { return g_current; }

void Engine::AddSystem(EngineSystem* system) { _systems.push_back(system); }

void Engine::RemoveSystem(EngineSystem* system) { std::erase(_systems, system); }

EngineSystem::EngineSystem(Engine* engine) : _engine(engine) {
  if (_engine) _engine->AddSystem(this);
}

EngineSystem::~EngineSystem() {
  if (_engine) _engine->RemoveSystem(this);
}

// ---- The frame -------------------------------------------------------------------------------

Component* Engine::StartedAt(std::size_t i) {
  Component* c = _registry[i];
  if (!c || !c->_enabled || !c->_gameObject->_activeInHierarchy) return nullptr;
  if (!c->_started) {
    // Start runs just before the component's first step; it may switch the component off or
    // destroy it, and then this step is skipped.
    c->_started = true;
    Guard(c, "Start", [c] { c->Start(); });
    // The slot is compared before c is read: Unregister empties it, so a mismatch means c may
    // already be gone.
    if (_registry[i] != c || !c->_enabled || !c->_gameObject->_activeInHierarchy) return nullptr;
  }
  return c;
}

void Engine::Frame(float deltaTime, float realDeltaTime) {
  const float dt = std::clamp(deltaTime, 0.0f, Time::kMaxDelta);
  ++_frame;
  _unscaledDelta = dt;
  _delta = dt * _timeScale;
  _gameTime += _delta;
  _unscaledTime += dt;
  _realTime += std::max(0.0f, realDeltaTime);

  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->PollInput();

  // Fixed steps of scaled time; with time scale 0 none run.
  _fixedAccumulator += _delta;
  // Leftover time carries over: at 1/60 s per frame the first frame runs no step, the second
  // reaches 0.0333, runs one and keeps 0.0133. The small tolerance lets a sum that rounding left
  // just below 0.02 still count.
  while (_fixedAccumulator >= kFixed - 1e-6) {
    _fixedAccumulator -= kFixed;
    _inFixed = true;
    // Counted anew for each step, so a component registered during this pass waits for the next
    // one.
    const std::size_t n = _registry.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = StartedAt(i);
      if (!c) continue;
      Guard(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    }
    for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->PhysicsStep(kFixed);
    _inFixed = false;
  }

  {
    const std::size_t n = _registry.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = StartedAt(i);
      if (!c) continue;
      Guard(c, "Update", [c] { c->Update(); });
    }
    // LateUpdate goes to components present when Update began and does not start any: one switched
    // on after its slot was passed waits for the next frame.
    const std::size_t m = std::min(n, _registry.size());
    for (std::size_t i = 0; i < m; ++i) {
      Component* c = _registry[i];
      if (!c || !c->_started || !c->_enabled || !c->_gameObject->_activeInHierarchy) continue;
      Guard(c, "LateUpdate", [c] { c->LateUpdate(); });
    }
  }

  RunRoutines();

  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->AdvanceTweens(_delta, _unscaledDelta);

  // Destroys come before compaction so that the slots they empty close up in this same frame: [A,
  // null, B] becomes [A, B] and B's index goes from 2 to 1. Unregister finds the slot through that
  // index, so it must be rewritten with every move.
  FlushDestroys();
  if (_registryHoles > 0) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < _registry.size(); ++r) {
      if (Component* c = _registry[r]) {
        c->_registryIndex = static_cast<std::int32_t>(w);
        _registry[w++] = c;
      }
    }
    _registry.resize(w);
    _registryHoles = 0;
  }
  _scenes->Tick();

  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->Render();
}

// ---- Routines --------------------------------------------------------------------------------

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
  if (!routine.valid()) return 0;
  if (owner && !owner->isActiveAndEnabled()) {
    Log::Warning("ROUTINE: [" + owner->name() + "] not started: its component is inactive");
    return 0;
  }
  const RoutineHandle id = _nextRoutine++;
  Routine::Handle h = routine.Release();
  // Kept because a routine may start another from inside its own step; the outer one must be
  // marked as running again afterwards.
  const RoutineHandle outer = _runningRoutine;
  _runningRoutine = id;
  bool finished = true;
  // Listed before its first step, so a stop requested from within that step finds the entry.
  // finished starts as true, so a first step that throws also ends the routine.
  _routines.push_back({id, h, owner, false});
  const std::size_t slot = _routines.size() - 1;
  try {
    finished = Routine::Begin(h, _gameTime, _realTime, _frame);
  } catch (const std::exception& e) {
    ReportException(owner, "routine", e.what());
  } catch (...) {
    ReportException(owner, "routine", "unknown exception");
  }
  _runningRoutine = outer;
  // The entry may have moved if the routine started others; find it again by id.
  for (std::size_t i = slot; i < _routines.size(); ++i) {
    if (_routines[i].id != id) continue;
    if (finished || _routines[i].stopRequested) {
      if (_routines[i].handle) _routines[i].handle.destroy();
      _routines[i].handle = {};
    }
    break;
  }
  return id;
}

void Engine::StopRoutine(RoutineHandle handle) {
  if (handle == 0) return;
  for (auto& r : _routines) {
    if (r.id != handle || !r.handle) continue;
    if (r.id == _runningRoutine) {
      r.stopRequested = true;  // it is running right now; end it when it next suspends
    } else {
      // Destroying a suspended coroutine also destroys the child routine it awaits, through the
      // promise's destructor.
      r.handle.destroy();
      r.handle = {};
    }
    return;
  }
}

// A null owner matches the routines started without one.
void Engine::StopRoutinesOf(const Component* owner) {
  for (auto& r : _routines) {
    if (r.owner != owner || !r.handle) continue;
    if (r.id == _runningRoutine) {
      r.stopRequested = true;
    } else {
      r.handle.destroy();
      r.handle = {};
    }
  }
}

std::size_t Engine::runningRoutines() const {
  // Ended routines keep an entry with an empty handle until RunRoutines sweeps them, so the
  // vector's size would count too many.
  return static_cast<std::size_t>(std::count_if(_routines.begin(), _routines.end(), [](const RoutineEntry& r) { return static_cast<bool>(r.handle); }));
}

void Engine::RunRoutines() {
  // Routines started during the walk lie past n; they have already run their first step and are
  // first resumed next frame.
  const std::size_t n = _routines.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!_routines[i].handle) continue;
    const RoutineHandle id = _routines[i].id;
    // Copied out because a push_back inside Step can reallocate _routines.
    Routine::Handle h = _routines[i].handle;
    Component* owner = _routines[i].owner;
    bool finished = false;
    _runningRoutine = id;
    try {
      finished = Routine::Step(h, _gameTime, _realTime, _frame);
    } catch (const std::exception& e) {
      finished = true;
      ReportException(owner, "routine", e.what());
    } catch (...) {
      finished = true;
      ReportException(owner, "routine", "unknown exception");
    }
    _runningRoutine = 0;
    // Index i is still this routine: entries are only appended during the walk.
    if (finished || _routines[i].stopRequested) {
      if (_routines[i].handle) _routines[i].handle.destroy();
      _routines[i].handle = {};
    }
  }
  std::erase_if(_routines, [](const RoutineEntry& r) { return !r.handle; });
}

// ---- Components ------------------------------------------------------------------------------

void Engine::Register(Component* c) {
  c->_registryIndex = static_cast<std::int32_t>(_registry.size());
  _registry.push_back(c);
}

void Engine::Unregister(Component* c) {
  if (c->_registryIndex < 0) return;
  const auto i = static_cast<std::size_t>(c->_registryIndex);
  if (i < _registry.size() && _registry[i] == c) {
    // Emptied, not erased, since Frame may be walking the registry by index.
    _registry[i] = nullptr;
    ++_registryHoles;
  }
  c->_registryIndex = -1;
}

void Engine::RequestDestroy(Object* target) {
  if (target) _pendingDestroy.emplace_back(target);
}

void Engine::FlushDestroys() {
  // Destroying may request more destroys (OnDestroy hooks); run until none are left.
  while (!_pendingDestroy.empty()) {
    // New requests land in the emptied _pendingDestroy while this batch is walked in the scratch
    // list.
    _destroyScratch.swap(_pendingDestroy);
    for (auto& w : _destroyScratch) {
      Object* o = w.get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyImmediate(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        c->gameObject().RemoveComponent(c);
      }
    }
    _destroyScratch.clear();
  }
}

void Engine::EndBuild(GameObject* built) {
  if (built) _builtRoots.emplace_back(built);
  // With one build nested in another, the depth drops from 2 to 1 here and the root is only
  // stored; the outer call reaches 0 and activates both.
  if (--_buildDepth > 0) return;
  std::vector<Weak<GameObject>> roots;
  roots.swap(_builtRoots);
  for (auto& w : roots)
    if (GameObject* g = w.get()) {
      const bool parentActive = g->parent() ? g->parent()->activeInHierarchy()
                                            : (g->scene() && g->scene()->activated());
      g->RefreshActive(parentActive);
    }
}

void Engine::NotifyDeactivated(GameObject& object) {
  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnObjectDeactivated(object);
}

void Engine::NotifyActivated(GameObject& object) {
  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnObjectActivated(object);
}

void Engine::NotifyLayerChanged(GameObject& object) {
  for (std::size_t i = 0; i < _systems.size(); ++i) _systems[i]->OnLayerChanged(object);
}

void Engine::ApplicationPause(bool paused) {
  const std::size_t n = _registry.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Unlike the frame's steps, this does not go through StartedAt: a component can get the hook
    // before its Start.
    Component* c = _registry[i];
    if (!c || !c->_enabled || !c->_gameObject->_activeInHierarchy) continue;
    Guard(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
  }
}

void Engine::ReportException(const Component* owner, const char* hook, const char* what) {
  std::string where;
  if (owner) {
    where = std::string(owner->TypeName()) + " on '" + owner->gameObject().name() + "' in " + hook;
  } else {
    where = std::string("in ") + hook;
  }
  Log::Exception(what, where);
}

}  // namespace ka
