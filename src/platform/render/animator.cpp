// Animator: state playback, cross-fades and animation events.
#include "platform/render/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace ka {

// A clip with neither a function nor frames also uses its duration. Six frames at 12 per second
// last 0.5 seconds; a rate of 0 or less gives length 0.
float AnimationClip::length() const {
  if (procedural || frames.empty()) return duration > 0.0f ? duration : 0.0f;
  return framesPerSecond > 0.0f ? static_cast<float>(frames.size()) / framesPerSecond : 0.0f;
}

void Animator::AddState(std::string name, AnimationClip clip) {
  _states.push_back({std::move(name), std::move(clip)});
  // Only the first state finds nothing playing and starts; later ones just join the list.
  if (_current.state < 0) Enter(_current, 0);
}

int Animator::Find(std::string_view name) const {
  for (std::size_t i = 0; i < _states.size(); ++i)
    if (_states[i].name == name) return static_cast<int>(i);
  return -1;
}

// The raised counter is how Step and Advance notice that an event they called has switched states.
void Animator::Enter(Playback& p, int state) {
  p.state = state;
  p.time = 0.0f;
  p.fresh = true;
  ++_switches;
}

void Animator::Play(std::string_view stateName) {
  const int s = Find(stateName);
  if (s < 0) {
    Log::Warning("ANIMATOR: [" + gameObjectName() + "] no state named '" + std::string(stateName) + "'");
    return;
  }
  // Ends any running fade, which would otherwise go on replacing the state chosen here. The name
  // was looked up first, so an unknown one leaves the fade alone.
  _next = Playback{};
  _fadeDuration = _fadeTime = 0.0f;
  Enter(_current, s);
}

void Animator::CrossFade(std::string_view stateName, float duration) {
  // With no current state there is nothing to fade from.
  if (duration <= 0.0f || _current.state < 0) {
    Play(stateName);
    return;
  }
  const int s = Find(stateName);
  if (s < 0) {
    Log::Warning("ANIMATOR: [" + gameObjectName() + "] no state named '" + std::string(stateName) + "'");
    return;
  }
  // During a running fade this replaces the incoming state and restarts the fade time; the state
  // being left stays current.
  Enter(_next, s);
  _fadeDuration = duration;
  _fadeTime = 0.0f;
}

std::string Animator::gameObjectName() const { return gameObject().name(); }

AnimatorStateInfo Animator::Info(const Playback& p) const {
  AnimatorStateInfo info;
  if (p.state < 0) return info;
  const State& s = _states[static_cast<std::size_t>(p.state)];
  info.name = s.name;
  info.length = s.clip.length();
  info.loop = s.clip.loop;
  // A clip without length reports 1, as if it had finished.
  info.normalizedTime = info.length > 0.0f ? p.time / info.length : 1.0f;
  return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int /*layer*/) const { return Info(_current); }
AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int /*layer*/) const { return Info(_next); }
bool Animator::IsInTransition(int /*layer*/) const { return _next.state >= 0; }

void Animator::Step(Playback& p, float dt) {
  if (p.state < 0) return;
  const AnimationClip& clip = _states[static_cast<std::size_t>(p.state)].clip;
  const float from = p.time;
  const bool fresh = p.fresh;
  // Time and the fresh flag are updated before any event runs, because an event may re-enter this
  // same playback and its reset must not be overwritten.
  p.time += dt;
  p.fresh = false;
  if (clip.events.empty()) return;
  const float len = clip.length();
  const float to = p.time;
  const unsigned switches = _switches;
  // An event fires when playback passes its moment: (from, to], or [0, to] on the first step.
  auto passes = [&](float at) { return (at > from || (fresh && at == from)) && at <= to; };
  // A loop's time is never wrapped, so one step can span cycles. For a 1 second loop stepping from
  // 0.9 to 1.2, cycles 0 and 1 are checked, and an event at 0.1 fires at 1.1.
  const int firstCycle = (clip.loop && len > 0.0f) ? static_cast<int>(std::floor(from / len)) : 0;
  const int lastCycle = (clip.loop && len > 0.0f) ? static_cast<int>(std::floor(to / len)) : 0;
  // The cap of 64 cycles bounds the work when a very short loop takes a long step; events in later
  // cycles are skipped.
  for (int cycle = firstCycle; cycle <= lastCycle && cycle - firstCycle < 64; ++cycle) {
    for (std::size_t i = 0; i < clip.events.size(); ++i) {
      const AnimationEvent& e = clip.events[i];
      if (e.time < 0.0f || e.time > len) continue;
      if (clip.loop && e.time == len && len > 0.0f) continue;  // the same moment as 0 of the next cycle
      if (!passes(static_cast<float>(cycle) * len + e.time) || !e.function) continue;
      e.function();
      // The event chose another state: what is left of this clip's step no longer plays.
      if (_switches != switches) return;
    }
  }
}

void Animator::Apply(const Playback& p, float weight) {
  if (p.state < 0) return;
  const AnimationClip& clip = _states[static_cast<std::size_t>(p.state)].clip;
  const float len = clip.length();
  float t = p.time;
  if (len > 0.0f) t = clip.loop ? std::fmod(t, len) : std::min(t, len);
  if (clip.procedural) {
    AnimationSample s;
    s.time = t;
    s.normalizedTime = len > 0.0f ? t / len : 1.0f;
    s.weight = weight;
    s.transform = &transform();
    s.renderer = GetComponent<SpriteRenderer>();
    clip.procedural(s);
    return;
  }
  // Sprites cannot be blended, so a frame clip shows only from half weight up. At exactly 0.5 both
  // states of a fade pass, and the incoming one wins because Advance applies it last.
  if (clip.frames.empty() || weight < 0.5f) return;
  auto* renderer = GetComponent<SpriteRenderer>();
  if (!renderer) return;
  const auto n = static_cast<long>(clip.frames.size());
  long i = static_cast<long>(std::floor(t * clip.framesPerSecond));
  // The double modulo keeps the index valid when time runs below 0: with 6 frames, -1 becomes 5. A
  // clip that holds reaches index 6 at its end and is clamped to 5.
  i = clip.loop ? ((i % n) + n) % n : std::clamp(i, 0L, n - 1);
  renderer->SetSprite(clip.frames[static_cast<std::size_t>(i)]);
}

void Animator::Advance(float deltaTime) {
  if (_current.state < 0) return;
  const float dt = deltaTime * _speed;
  const unsigned switches = _switches;
  Step(_current, dt);
  if (_switches != switches) {  // an event played another state: show it from its start
    Apply(_current, 1.0f);
    if (_next.state >= 0) Apply(_next, 0.0f);
    return;
  }
  if (_next.state >= 0) {
    // Events of the incoming state fire during the fade too, and may switch states themselves.
    Step(_next, dt);
    if (_switches != switches) {
      Apply(_current, 1.0f);
      return;
    }
    _fadeTime += dt;
    if (_fadeTime >= _fadeDuration) {
      // Copied rather than entered, so the clip keeps the time it gained during the fade and its
      // events at 0 do not fire again.
      _current = _next;
      _next = Playback{};
      _fadeDuration = _fadeTime = 0.0f;
      Apply(_current, 1.0f);
      return;
    }
    // The duration is above 0 here, since CrossFade hands anything else to Play.
    const float w = _fadeTime / _fadeDuration;
    Apply(_current, 1.0f - w);
    Apply(_next, w);
    return;
  }
  Apply(_current, 1.0f);
}

void Animator::OnEnable() {
  // Coming back on (a pooled object) starts over in the first state, as a fresh animator would.
  _next = Playback{};
  _fadeDuration = _fadeTime = 0.0f;
  // Without states there is nothing to enter yet; AddState starts the first one when it comes.
  if (!_states.empty()) Enter(_current, 0);
}

void Animator::LateUpdate() { Advance(Time::DeltaTime()); }

}  // namespace ka
