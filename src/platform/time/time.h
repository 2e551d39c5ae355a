// Time: the frame's clocks. All time comes from the engine's clock, which the frame loop (or a
// test) drives with chosen deltas, so every run is deterministic.
#pragma once
#include <cstdint>

namespace ka {

class Time {
 public:
  /// Scaled delta of this frame (inside FixedUpdate: the fixed step).
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static float TimeScale();
  static void SetTimeScale(float scale);
  /// Scaled game time since start-up.
  static double GameTime();
  static double UnscaledTime();
  /// Real seconds since start-up (moves while the time scale is 0).
  static double RealtimeSinceStartup();
  /// Game time since the active scene was activated.
  static double TimeSinceLevelLoad();
  static std::uint64_t FrameCount();

  /// Frame deltas above this are clamped, so one hitch cannot flood the physics.
  static constexpr float kMaxDelta = 1.0f / 3.0f;
  static constexpr float kFixedStep = 0.02f;
};

}  // namespace ka
