/*
 * Keeps the loaded scenes, plus a persistent one whose roots outlive scene changes. A scene is
 * built from its registered steps, all at once in LoadScene or one per Tick after LoadSceneAsync;
 * both end in Replace, which unloads the old scenes before it activates the new one. CreateScene
 * adds a scene beside the others instead.
 */
#include "platform/scene/scene_manager.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/transform.h"
#include "platform/time/engine.h"

namespace ka {

SceneManager::SceneManager() : _persistent(std::make_unique<Scene>("DontDestroyOnLoad")) {
  _persistent->Activate();
}

SceneManager::~SceneManager() {
  // Half-built scenes go first and survivors last, so the persistent scene still exists while the
  // other objects are destroyed.
  _loads.clear();
  UnloadAll();
  _persistent.reset();
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) { _builders[name] = std::move(builder); }

Scene* SceneManager::LoadScene(const std::string& name) {
  auto it = _builders.find(name);
  if (it == _builders.end()) {
    Log::Error("SCENE: [" + name + "] no scene of this name");
    return nullptr;
  }
  auto scene = std::make_unique<Scene>(name);
  for (auto& step : it->second.steps) step(*scene);
  Scene* s = scene.get();
  Replace(std::move(scene));
  return s;
}

AsyncOperation* SceneManager::LoadSceneAsync(const std::string& name) {
  if (_builders.find(name) == _builders.end()) {
    Log::Error("SCENE: [" + name + "] no scene of this name");
    return nullptr;
  }
  auto op = std::make_unique<AsyncOperation>();
  op->_scene = name;
  op->_building = std::make_unique<Scene>(name);
  _loads.push_back(std::move(op));
  // The manager owns the operation. It sits on the heap, so the pointer holds when _loads grows,
  // until Tick drops finished operations.
  return _loads.back().get();
}

Scene& SceneManager::CreateScene(const std::string& name) {
  _scenes.push_back(std::make_unique<Scene>(name));
  Scene& s = *_scenes.back();
  // Set before Activate, so hooks already see an active scene.
  if (!_active) _active = &s;
  s.Activate();
  return s;
}

Scene* SceneManager::GetSceneByName(const std::string& name) const {
  for (const auto& s : _scenes)
    if (s->name() == name) return s.get();
  return nullptr;
}

void SceneManager::DontDestroyOnLoad(GameObject& root) {
  if (root.parent()) {
    Log::Warning("SCENE: [" + root.name() + "] DontDestroyOnLoad only works for root objects");
    return;
  }
  Scene* from = root.scene();
  if (!from || from == _persistent.get()) return;
  _persistent->AdoptRoot(from->DetachRoot(&root));
}

void SceneManager::Tick() {
  // Counts by index, because steps and hooks run in here may start another load and grow _loads.
  for (std::size_t i = 0; i < _loads.size(); ++i) {
    AsyncOperation& op = *_loads[i];
    if (op._done) continue;
    const auto& steps = _builders[op._scene].steps;
    if (op._nextStep < steps.size()) {
      steps[op._nextStep++](*op._building);
      // With 4 steps this reads 0.225, 0.45, 0.675, 0.9; activation comes in the next tick at the
      // earliest.
      op._progress = 0.9f * static_cast<float>(op._nextStep) / static_cast<float>(steps.size());
      continue;  // one step a frame, so the loading screen keeps drawing
    }
    op._progress = 0.9f;
    if (!op.allowSceneActivation) continue;
    op._progress = 1.0f;
    // Marked done before Replace, so the new scene's hooks see a finished load.
    op._done = true;
    Replace(std::move(op._building));
  }
  // Finished operations stay readable until the next load starts; drop those done long ago.
  if (_loads.size() > 8)
    _loads.erase(std::remove_if(_loads.begin(), _loads.end() - 1, [](const auto& o) { return o->_done; }), _loads.end() - 1);
}

void SceneManager::Replace(std::unique_ptr<Scene> scene) {
  // The old scenes go first, so singletons of the new one find Instance free.
  std::vector<std::unique_ptr<Scene>> old;
  // While the old scenes are destroyed, the manager already reports no scenes and no active one.
  old.swap(_scenes);
  _active = nullptr;
  old.clear();
  _scenes.push_back(std::move(scene));
  _active = _scenes.back().get();
  _active->Activate();
}

void SceneManager::UnloadEverything() {
  UnloadAll();
  // A new survivors' scene takes over, so persistent() works afterwards, but references to the old
  // one are dead.
  _persistent = std::make_unique<Scene>("DontDestroyOnLoad");
  _persistent->Activate();
}

void SceneManager::UnloadAll() {
  _active = nullptr;
  while (!_scenes.empty()) _scenes.pop_back();
}

}  // namespace ka
