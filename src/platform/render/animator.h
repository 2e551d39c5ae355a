// Animator: named states, each playing one clip, with cross-fades between them.
//
// A clip is either a frame sequence (sprites shown at `framesPerSecond` on the object's
// SpriteRenderer) or a procedural animation (a function of the clip's time applied to the object),
// looping or holding its last moment. Animation events call a function when playback passes a moment
// of the clip ("the kick is over": disarm the kick area). The animator advances after every Update
// with the frame's scaled delta, so a state chosen in Update shows in the same frame.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace ka {

class Sprite;
class SpriteRenderer;
class Transform;

/// What a procedural clip is given each time it is sampled.
struct AnimationSample {
  float time = 0.0f;            // seconds into the clip (wrapped for a loop)
  float normalizedTime = 0.0f;  // time / length
  float weight = 1.0f;          // < 1 while a cross-fade brings this state in
  Transform* transform = nullptr;
  SpriteRenderer* renderer = nullptr;  // nullptr when the object has none
};

struct AnimationEvent {
  float time = 0.0f;  // seconds into the clip
  std::function<void()> function;
};

struct AnimationClip {
  std::vector<Sprite*> frames;
  float framesPerSecond = 12.0f;
  bool loop = true;
  /// Procedural animation; used instead of frames when set.
  std::function<void(const AnimationSample&)> procedural;
  /// Length of a procedural clip (a frame clip's length is frames / fps).
  float duration = 1.0f;
  std::vector<AnimationEvent> events;

  float length() const;
  AnimationClip& AddEvent(float time, std::function<void()> function) {
    events.push_back({time, std::move(function)});
    return *this;
  }
};

struct AnimatorStateInfo {
  std::string_view name;
  float normalizedTime = 0.0f;  // counts up past 1 for a loop
  float length = 0.0f;
  bool loop = false;

  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

class Animator : public Component {
 public:
  /// Adds a state (the first added is where the animator starts).
  void AddState(std::string name, AnimationClip clip);

  /// Starts `stateName` from its beginning at once; an unknown name logs and changes nothing.
  void Play(std::string_view stateName);
  /// Moves to `stateName` over `duration` seconds; with 0 the same as Play. During the fade the
  /// current state stays the one being left, as the state queries report it.
  void CrossFade(std::string_view stateName, float duration);

  /// The state playing on `layer` (only layer 0 exists).
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  /// The state being faded in, empty when no fade runs.
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  bool IsInTransition(int layer) const;

  float speed() const { return _speed; }
  void SetSpeed(float speed) { _speed = speed; }

  /// Advances by `deltaTime` seconds (the engine does this after every Update).
  void Advance(float deltaTime);

  void OnEnable() override;
  void LateUpdate() override;
  const char* TypeName() const override { return "Animator"; }

 private:
  struct State {
    std::string name;
    AnimationClip clip;
  };
  struct Playback {
    int state = -1;
    float time = 0.0f;
    bool fresh = true;  // nothing sampled yet: events at 0 still fire
  };

  int Find(std::string_view name) const;
  void Enter(Playback& p, int state);
  void Step(Playback& p, float dt);
  void Apply(const Playback& p, float weight);
  AnimatorStateInfo Info(const Playback& p) const;
  std::string gameObjectName() const;

  std::vector<State> _states;
  Playback _current;
  Playback _next;
  float _fadeDuration = 0.0f;
  float _fadeTime = 0.0f;
  float _speed = 1.0f;
  unsigned _switches = 0;  // bumped on every state entry, so an event that switches is noticed
};

}  // namespace ka
