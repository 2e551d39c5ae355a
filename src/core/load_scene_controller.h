// LoadSceneController: the loading scene's driver. It fades the maker's logo in, loads the scene
// "Game" in the background, and switches it in once the load is ready and the logo has been up
// for the minimum time; then it removes itself.
#pragma once
#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace ka {

class AsyncOperation;
class Image;

class LoadSceneController : public Component {
 public:
  static LoadSceneController* Instance;

  // Editor values.
  Image* _velmoraLogoImage = nullptr;
  float _logoFadeTime = 1.1f;
  /// Shortest time the logo stays up, in seconds of game time.
  float _minimumDisplayTime = 4.1f;
  std::string _gameSceneName = "Game";

  ~LoadSceneController() override;
  void Awake() override;
  void Start() override;

  bool TimerDone() const { return _timerDone; }
  /// The background load (nullptr before it starts).
  AsyncOperation* LoadingOperation() const { return _loading; }
  /// How many times activation was allowed (it must be once).
  int ActivationsAllowed() const { return _activationsAllowed; }

  const char* TypeName() const override { return "LoadSceneController"; }

 private:
  Routine LoadingSequence();
  Routine TimerSequence();

  AsyncOperation* _loading = nullptr;
  bool _timerDone = false;
  int _activationsAllowed = 0;
};

}  // namespace ka
