// Random: the one shared random stream of the game, seedable so runs and tests repeat.
#pragma once
#include <cstdint>
#include <initializer_list>

namespace ka {

class Random {
 public:
  /// Restarts the stream from `seed`.
  static void InitState(std::uint64_t seed);
  /// A float in [0, 1], both ends possible.
  static float value();
  /// A float in [min, max], both ends possible.
  static float Range(float min, float max);
  /// An integer in [min, max) (max excluded); `min` when the range is empty.
  static int Range(int min, int max);

  /// Tests: the next value() draws return `draws` in order, then the stream goes on.
  static void ScriptValues(std::initializer_list<float> draws);
  /// Tests: the next Range(int, int) draws return `draws` in order (clamped into the range).
  static void ScriptRanges(std::initializer_list<int> draws);
  /// Tests: scripted draws not taken yet; InitState drops them.
  static int ScriptedLeft();

 private:
  static std::uint64_t Next();
};

}  // namespace ka
