// ParticleSystem: emission, a simple simulation, and drawing as quads.
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/math/mathf.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"
#include "platform/time/time.h"

namespace ka {

namespace {
std::vector<Weak<ParticleSystem>>& Enabled() {
  static std::vector<Weak<ParticleSystem>> list;
  return list;
}
void Forget(const ParticleSystem* p) {
  std::erase_if(Enabled(), [&](const Weak<ParticleSystem>& w) { return !w || w.get() == p; });
}
constexpr float kGravity = 9.81f;
}  // namespace

// Appends to `out` without clearing it; a caller that reuses its vector empties it first.
void ParticleSystem::CollectActive(std::vector<ParticleSystem*>& out) {
  for (const auto& w : Enabled())
    if (ParticleSystem* p = w.get()) out.push_back(p);
}

template <class F> void ParticleSystem::ForTree(bool withChildren, F&& f) {
  f(*this);
  if (!withChildren) return;
  // Kept between calls: playing and stopping happen every kick.
  _tree.clear();
  gameObject().CollectInChildren(_tree, false);
  // The collected list may hold this system too, which has had its turn above.
  for (ParticleSystem* child : _tree)
    if (child != this) f(*child);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    // Only a system that is still emitting is left alone. A one-shot that has finished emitting
    // but has particles in flight starts a new cycle, and those particles live on.
    if (p._playing && p._emitting) return;
    // A negative maxParticles would turn into a huge std::size_t, hence the clamp to 0.
    p._particles.reserve(static_cast<std::size_t>(std::max(0, p.settings.maxParticles)));
    // Simulate walks the bursts with an index that only moves forward within a cycle, so they must
    // be in time order; a late one placed first would hold back the rest.
    const auto earlier = [](const Burst& a, const Burst& b) { return a.time < b.time; };
    // stable_sort takes a buffer from the heap even for a sorted list
    if (!std::is_sorted(p.settings.bursts.begin(), p.settings.bursts.end(), earlier))
      std::stable_sort(p.settings.bursts.begin(), p.settings.bursts.end(), earlier);
    p._playing = true;
    p._emitting = true;
    p._cycleTime = 0.0f;
    p._emitCarry = 0.0f;
    p._nextBurst = 0;
  });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  ForTree(withChildren, [&](ParticleSystem& p) {
    // Simulate goes on moving and ageing live particles when _playing is false, so with
    // StopEmitting they finish their lives.
    p._playing = false;
    p._emitting = false;
    if (behavior == StopBehavior::StopEmittingAndClear) p._particles.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) { p._particles.clear(); });
}

// The state must not be zero, since xorshift would then return zero for ever; SetSeed turns a seed
// of 0 into 1.
float ParticleSystem::NextRandom() {
  // xorshift32: the particles' own stream, so effects never shift the game's random draws.
  _rng ^= _rng << 13;
  _rng ^= _rng >> 17;
  _rng ^= _rng << 5;
  // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and 1 is
  // never reached.
  return static_cast<float>(_rng >> 8) / 16777216.0f;
}

void ParticleSystem::SpawnOne() {
  // At the cap a new particle is dropped, not queued, and Emit goes on without reporting it.
  if (static_cast<int>(_particles.size()) >= settings.maxParticles) return;
  const Transform& t = transform();
  const Vector3 scale = t.lossyScale();
  // Size and radius follow the larger of the two axis scales; the absolute value keeps a mirrored
  // object's particles at a positive size.
  const float k = std::max(std::fabs(scale.x), std::fabs(scale.y));
  const float spread = Mathf::Clamp(settings.shapeAngle, 0.0f, 360.0f);
  // 90 degrees is up. With no rotation and a shapeAngle of 60, directions run from 60 to 120
  // degrees.
  const float angle = (90.0f + t.rotation() + (NextRandom() - 0.5f) * spread) * Mathf::Deg2Rad;
  const Vector2 dir{std::cos(angle), std::sin(angle)};
  // The square root spreads particles evenly over the disc's area: half the radius encloses a
  // quarter of the area, and a draw of 0.25 gives just that half. Without it they would crowd the
  // centre.
  const float r = settings.shapeRadius * k * std::sqrt(NextRandom());
  const float a = NextRandom() * 2.0f * Mathf::PI;
  const Vector3 origin = t.position();
  Particle p;
  p.position = Vector2{origin.x + r * std::cos(a), origin.y + r * std::sin(a)};
  const float speed = settings.startSpeed + (NextRandom() * 2.0f - 1.0f) * settings.startSpeedRandom;
  p.velocity = dir * speed;
  p.age = 0.0f;
  // The floor keeps Draw's age / lifetime from dividing by zero.
  p.lifetime = std::max(1e-3f, settings.startLifetime);
  p.size = settings.startSize * k;
  _particles.push_back(p);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) SpawnOne();
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  // Age and move what is alive; dead particles leave by swapping with the last.
  const float g = -kGravity * settings.gravityModifier * dt;
  // The index advances only past a survivor: the particle swapped in from the back has not been
  // aged in this step yet, so the same slot is visited again.
  for (std::size_t i = 0; i < _particles.size();) {
    Particle& p = _particles[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = _particles.back();
      _particles.pop_back();
      continue;
    }
    p.velocity.y += g;
    p.position += p.velocity * dt;
    ++i;
  }
  if (!_playing) return;
  if (_emitting) {
    // Runs after the move loop, so new particles wait at their origin until the next step.
    // _cycleTime advances further down, which lets a burst at time 0 fire on the first step.
    while (_nextBurst < settings.bursts.size() && settings.bursts[_nextBurst].time <= _cycleTime)
      Emit(settings.bursts[_nextBurst++].count);
    // Fractions of a particle carry over between steps: at rate 10 and dt 0.04 the carry goes 0.4,
    // 0.8, 1.2, so the third step emits one and keeps 0.2.
    _emitCarry += std::max(0.0f, settings.rateOverTime) * dt;
    const int n = static_cast<int>(_emitCarry);
    _emitCarry -= static_cast<float>(n);
    Emit(n);
    _cycleTime += dt;
    if (_cycleTime >= settings.duration) {
      // The overrun is kept, so a cycle of 1 second that reaches 1.03 restarts at 0.03. A duration
      // of 0 must not get to fmod, which would return NaN.
      if (settings.loop && settings.duration > 0.0f) {
        _cycleTime = std::fmod(_cycleTime, settings.duration);
        _nextBurst = 0;
      } else {
        // _playing stays true until the last particle is gone, so isPlaying still covers the
        // fade-out.
        _emitting = false;
      }
    }
  } else if (_particles.empty()) {
    _playing = false;  // a finished one-shot
  }
}

void ParticleSystem::Draw(Renderer& renderer, const Camera& camera) const {
  if (_particles.empty()) return;
  const float ppu = camera.PixelsPerUnit();
  Sprite* sprite = settings.sprite;
  if (sprite && _presized != sprite) {
    // Every whole-pixel size a particle passes through is rasterised at once, so each particle is
    // copied unscaled from a picture of its own size and no size is rasterised mid-flight.
    _presized = sprite;
    const Vector3 scale = transform().lossyScale();
    const float k = settings.startSize * ppu * std::max(std::fabs(scale.x), std::fabs(scale.y));
    const float end = settings.endSizeMultiplier;
    // For example, startSize 0.2 at 72 pixels per unit and scale 1 is 14.4 pixels; with an end
    // multiplier of 0.5 the loop makes sizes 7 to 14.
    const int smallest = std::max(1, static_cast<int>(std::lround(k * std::min(1.0f, end))));
    const int largest = std::min(256, static_cast<int>(std::lround(k * std::max(1.0f, end))));
    Rect unused;
    for (int px = smallest; px <= largest; ++px) sprite->Texture(renderer, {static_cast<float>(px), static_cast<float>(px)}, unused, true);
  }
  TexturedQuad q;
  for (const Particle& p : _particles) {
    const float life = p.age / p.lifetime;
    const Color c = Color::Lerp(settings.startColor, settings.endColor, life);
    const float size = p.size * Mathf::Lerp(1.0f, settings.endSizeMultiplier, life) * ppu;
    const Vector3 at = camera.WorldToScreenPoint(Vector3{p.position.x, p.position.y, 0.0f});
    if (sprite) {
      // Rounded to whole pixels with a minimum of 1, to match the sizes prepared above.
      const float whole = std::max(1.0f, std::round(size));
      q.texture = sprite->Texture(renderer, {whole, whole}, q.source, true);
      if (q.texture == kNoTexture) continue;
      q.dest.position = at;
      q.dest.size = {whole, whole};
      q.tint = c;
      renderer.DrawTexture(q);
    } else {
      ColoredQuad r;
      r.dest.position = at;
      r.dest.size = {size, size};
      r.color = c;
      renderer.DrawRect(r);
    }
  }
}

void ParticleSystem::Awake() {
  _particles.reserve(static_cast<std::size_t>(std::max(0, settings.maxParticles)));
}

void ParticleSystem::OnEnable() {
  Forget(this);
  Enabled().emplace_back(this);
  // Starts this system alone; child systems have a playOnAwake of their own.
  if (settings.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  Forget(this);
  // Play returns early for a system that is still emitting, so both flags are reset for the next
  // enable to start a fresh cycle.
  _playing = _emitting = false;
  _particles.clear();
}

void ParticleSystem::OnDestroy() { Forget(this); }

void ParticleSystem::Update() {
  // Simulate returns at once on a step of zero, so a system on scaled time freezes while DeltaTime
  // is 0.
  Simulate(settings.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

}  // namespace ka
