// Engine: the frame loop. One frame, in this order:
//   1. systems poll input;
//   2. fixed steps (0.02 s of scaled time each): every FixedUpdate, then each system's physics step
//      (which dispatches its contact callbacks after the step);
//   3. every Update, then every LateUpdate;
//   4. routines resume;
//   5. systems advance tweens;
//   6. deferred destroys, then systems render.
// Where several systems take a step, they go in the order they were made (GameRuntime makes the
// game's in one fixed order). Hooks that throw are caught here, reported to the log as exceptions naming the component and
// hook, and the frame goes on with the next hook.
#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/object.h"
#include "platform/scene/scene_manager.h"
#include "platform/time/routine.h"

namespace ka {

class Component;
class Engine;
class GameObject;

/// A part of the engine that takes part in the frame (input, physics, tweens, audio, rendering).
/// A system joins the frame of the engine it is made with and leaves it when it is destroyed; in
/// each step of the frame the systems take their turn in the order they were made. One made
/// without an engine takes part in no frame: its owner drives it by hand (tests, tools).
class EngineSystem {
 public:
  explicit EngineSystem(Engine* engine);
  virtual ~EngineSystem();
  EngineSystem(const EngineSystem&) = delete;
  EngineSystem& operator=(const EngineSystem&) = delete;

  /// The engine whose frame this system is part of; nullptr when none (or it is gone).
  Engine* engine() const { return _engine; }

  virtual void PollInput() {}
  virtual void PhysicsStep(float /*fixedDelta*/) {}
  virtual void AdvanceTweens(float /*scaledDelta*/, float /*unscaledDelta*/) {}
  virtual void Render() {}
  /// An object left the hierarchy's active set or is being destroyed.
  virtual void OnObjectDeactivated(GameObject& /*object*/) {}
  /// An object entered the hierarchy's active set (activated, or built already active).
  virtual void OnObjectActivated(GameObject& /*object*/) {}
  /// An object's layer changed (physics refilters its colliders at once).
  virtual void OnLayerChanged(GameObject& /*object*/) {}

 private:
  friend class Engine;
  Engine* _engine;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine of this thread's game (the last one constructed and not yet destroyed).
  static Engine* Current();

  SceneManager& scenes() { return *_scenes; }

  /// Runs one frame with the given delta (clamped) and real-time delta.
  void Frame(float deltaTime, float realDeltaTime);
  void Frame(float deltaTime) { Frame(deltaTime, deltaTime); }
  /// Advances real time without a frame (tests of real-time waits while paused).
  void AdvanceRealTime(float seconds) { _realTime += seconds; }

  // Clocks (read through Time).
  float deltaTime() const { return _inFixed ? kFixed : _delta; }
  float unscaledDeltaTime() const { return _unscaledDelta; }
  float timeScale() const { return _timeScale; }
  void SetTimeScale(float s) { _timeScale = s < 0.0f ? 0.0f : s; }
  double gameTime() const { return _gameTime; }
  double unscaledTime() const { return _unscaledTime; }
  double realTime() const { return _realTime; }
  std::uint64_t frameCount() const { return _frame; }

  // Routines.
  RoutineHandle StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Component* owner);
  std::size_t runningRoutines() const;

  // Components and hooks (used by the scene code).
  void Register(Component* c);
  void Unregister(Component* c);
  /// Destroys `target` (an object or a component) at the end of the frame.
  void RequestDestroy(Object* target);
  /// Runs deferred destroys now (end of frame; tests).
  void FlushDestroys();
  /// The component at registry index `i` if it takes a step now, started first when it has not
  /// been; nullptr when it is gone, off, or went away in its Start.
  Component* StartedAt(std::size_t i);
  /// Calls `fn` and reports an exception thrown by it as coming from `owner`'s `hook`.
  template <class F> static void Guard(const Component* owner, const char* hook, F&& fn) {
    try { fn(); } catch (const std::exception& e) { ReportException(owner, hook, e.what()); }
    catch (...) { ReportException(owner, hook, "unknown exception"); }
  }
  static void ReportException(const Component* owner, const char* hook, const char* what);

  /// While > 0, objects are being built by a prefab: their on-creation hooks wait for the whole copy.
  int buildDepth() const { return _buildDepth; }
  void BeginBuild() { ++_buildDepth; }
  /// Ends a build; `built` are the roots made during it, activated once the outermost build ends.
  void EndBuild(GameObject* built);

  void NotifyDeactivated(GameObject& object);
  void NotifyActivated(GameObject& object);
  void NotifyLayerChanged(GameObject& object);
  /// Raises OnApplicationPause on every active component.
  void ApplicationPause(bool paused);

  static constexpr float kFixed = 0.02f;

 private:
  friend class EngineSystem;  // joins and leaves through these
  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);
  void RunRoutines();

  struct RoutineEntry {
    RoutineHandle id;
    Routine::Handle handle;
    Component* owner;
    bool stopRequested;
  };

  std::unique_ptr<SceneManager> _scenes;
  std::vector<EngineSystem*> _systems;
  std::vector<Component*> _registry;  // slots empty when a component dies mid-frame
  std::size_t _registryHoles = 0;
  std::vector<RoutineEntry> _routines;
  std::vector<Weak<Object>> _pendingDestroy;
  std::vector<Weak<Object>> _destroyScratch;
  std::vector<Weak<GameObject>> _builtRoots;
  int _buildDepth = 0;
  RoutineHandle _runningRoutine = 0;
  RoutineHandle _nextRoutine = 1;
  float _delta = 0.0f;
  float _unscaledDelta = 0.0f;
  float _timeScale = 1.0f;
  double _gameTime = 0.0;
  double _unscaledTime = 0.0;
  double _realTime = 0.0;
  double _fixedAccumulator = 0.0;
  std::uint64_t _frame = 0;
  bool _inFixed = false;
  Engine* _previous = nullptr;
};

}  // namespace ka
