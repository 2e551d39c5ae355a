// ParticleSystem: emits simple sprites (or squares) from its object's position and moves them under
// gravity until their lifetime ends. Play and Stop act on the system's child systems as well unless
// told otherwise. A system does not play by itself when created unless playOnAwake is set.
//
// Particles live in world space and keep no heap allocation once the pool has grown to maxParticles.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/scene/component.h"

namespace ka {

class Sprite;
class Renderer;
class Camera;

class ParticleSystem : public Component {
 public:
  enum class StopBehavior { StopEmittingAndClear, StopEmitting };

  struct Burst {
    float time = 0.0f;  // seconds into the cycle
    int count = 10;
  };

  // Settings, set when the system is built.
  struct Settings {
    float duration = 1.0f;  // one emission cycle
    bool loop = true;
    bool playOnAwake = false;
    float startLifetime = 1.0f;
    float startSpeed = 3.0f;
    float startSpeedRandom = 0.0f;  // +/- added to the speed
    float startSize = 0.2f;         // world units
    Color startColor = Color::white();
    Color endColor = Color::white();  // colour over life: start → end
    float endSizeMultiplier = 1.0f;   // size over life: 1 → this
    float gravityModifier = 0.0f;     // times 9.81 downwards
    float rateOverTime = 10.0f;       // particles per second while emitting
    std::vector<Burst> bursts;
    float shapeRadius = 0.0f;      // emit from a disc of this radius
    float shapeAngle = 360.0f;     // spread of directions in degrees, centred on up (360: all round)
    int maxParticles = 200;
    bool useUnscaledTime = false;
    int sortingOrder = 0;
    Sprite* sprite = nullptr;  // nullptr: plain squares
  } settings;

  /// Starts emitting (with child systems when `withChildren`); a playing system keeps on.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  /// Removes every live particle at once.
  void Clear(bool withChildren = true);
  /// Emits `count` particles now.
  void Emit(int count);

  bool isPlaying() const { return _playing; }
  bool isEmitting() const { return _playing && _emitting; }
  int particleCount() const { return static_cast<int>(_particles.size()); }
  /// Playing, or particles still alive.
  bool IsAlive() const { return _playing || !_particles.empty(); }

  /// Advances the simulation (the engine does this every frame).
  void Simulate(float deltaTime);
  /// Draws the live particles through `camera`.
  void Draw(Renderer& renderer, const Camera& camera) const;

  /// Seeds this system's own random stream (it never draws from the game's shared one).
  void SetSeed(std::uint32_t seed) { _rng = seed ? seed : 1u; }

  void Awake() override;
  /// Every enabled ParticleSystem on an active object, in the order they were enabled.
  static void CollectActive(std::vector<ParticleSystem*>& out);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  const char* TypeName() const override { return "ParticleSystem"; }

 private:
  struct Particle {
    Vector2 position;
    Vector2 velocity;
    float age;
    float lifetime;
    float size;
  };
  template <class F> void ForTree(bool withChildren, F&& f);
  float NextRandom();  // [0, 1)
  void SpawnOne();

  std::vector<Particle> _particles;
  float _cycleTime = 0.0f;
  float _emitCarry = 0.0f;
  std::size_t _nextBurst = 0;
  std::uint32_t _rng = 0x9E3779B9u;
  bool _playing = false;
  bool _emitting = false;
  std::vector<ParticleSystem*> _tree;  // scratch of ForTree
  mutable const Sprite* _presized = nullptr;  // the sprite whose sizes are rasterised
};

}  // namespace ka
