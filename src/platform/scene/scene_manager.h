// SceneManager: the loaded scenes, scene builders by name, background loading with held
// activation, and the objects that survive scene changes.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/scene.h"

namespace ka {

/// Builds a scene in steps; each step runs in its own frame while the scene loads in the
/// background (so a loading screen keeps animating), or all at once when loading directly.
struct SceneBuilder {
  std::vector<std::function<void(Scene&)>> steps;
};

/// A background load. Progress stops at 0.9 until activation is allowed.
class AsyncOperation {
 public:
  float progress() const { return _progress; }
  bool isDone() const { return _done; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string _scene;
  std::unique_ptr<Scene> _building;
  std::size_t _nextStep = 0;
  float _progress = 0.0f;
  bool _done = false;
};

class SceneManager {
 public:
  SceneManager();
  ~SceneManager();

  void RegisterScene(const std::string& name, SceneBuilder builder);
  /// Builds and activates `name` now, replacing every loaded scene (survivors stay).
  Scene* LoadScene(const std::string& name);
  /// Starts building `name` one step per frame; returns the operation to watch.
  AsyncOperation* LoadSceneAsync(const std::string& name);
  /// Makes an empty scene, activated, for tests and tools.
  Scene& CreateScene(const std::string& name);

  Scene* GetActiveScene() const { return _active; }
  Scene* GetSceneByName(const std::string& name) const;
  int sceneCount() const { return static_cast<int>(_scenes.size()); }
  Scene& GetSceneAt(int i) const { return *_scenes.at(static_cast<std::size_t>(i)); }
  /// The scene that holds survivors of scene changes.
  Scene& persistent() { return *_persistent; }

  /// Moves a root object into the survivors' scene.
  void DontDestroyOnLoad(GameObject& root);

  /// Every component of kind T in every loaded scene (survivors included).
  template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    auto take = [&](const Scene& s) {
      auto v = s.FindObjectsOfType<T>(includeInactive);
      out.insert(out.end(), v.begin(), v.end());
    };
    for (const auto& s : _scenes) take(*s);
    take(*_persistent);
    return out;
  }
  template <class T> T* FindObjectOfType(bool includeInactive = false) const {
    auto v = FindObjectsOfType<T>(includeInactive);
    return v.empty() ? nullptr : v.front();
  }

  /// Advances background loads; the frame loop calls it once a frame.
  void Tick();
  /// Unloads every scene but the survivors (end of a test, quitting).
  void UnloadAll();
  /// Unloads every scene and the survivors too (quitting, before the systems go).
  void UnloadEverything();

 private:
  void Replace(std::unique_ptr<Scene> scene);

  std::map<std::string, SceneBuilder> _builders;
  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unique_ptr<Scene> _persistent;
  std::vector<std::unique_ptr<AsyncOperation>> _loads;
  Scene* _active = nullptr;
};

}  // namespace ka
