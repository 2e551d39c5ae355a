/*
 * Draws gameplay numbers from one 64-bit state, with two queues of scripted draws in front of it.
 * value and the integer Range each look in their own queue first and step the generator through
 * Next only when it is empty, so scripted draws leave the stream where it was.
 */
#include "platform/math/random.h"

#include <deque>

namespace ka {
namespace {
// splitmix64 seeds xoshiro-like state; a single 64-bit xorshift* is plenty for gameplay.
std::uint64_t g_state = 0x9E3779B97F4A7C15ull;
std::deque<float> g_scriptedValues;
std::deque<int> g_scriptedRanges;
}  // namespace

void Random::InitState(std::uint64_t seed) {
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  // The state must not be zero, which the shifts in Next would keep at zero for ever, so the low
  // bit is forced on.
  g_state = (z ^ (z >> 31)) | 1u;
  g_scriptedValues.clear();
  g_scriptedRanges.clear();
}

std::uint64_t Random::Next() {
  g_state ^= g_state >> 12;
  g_state ^= g_state << 25;
  g_state ^= g_state >> 27;
  return g_state * 0x2545F4914F6CDD1Dull;
}

float Random::value() {
  if (!g_scriptedValues.empty()) {
    const float v = g_scriptedValues.front();
    g_scriptedValues.pop_front();
    return v;
  }
  // 24 random bits over 2^24 - 1 steps, so 0 and 1 are both reachable.
  return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
  // Tested before the queue, so an empty range uses up no scripted draw.
  if (max <= min) return min;
  if (!g_scriptedRanges.empty()) {
    const int v = g_scriptedRanges.front();
    g_scriptedRanges.pop_front();
    return v < min ? min : (v >= max ? max - 1 : v);
  }
  // Widened to 64 bits because max - min can overflow int. Range(2, 5) has span 3 and yields 2, 3
  // or 4.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

void Random::ScriptValues(std::initializer_list<float> draws) {
  g_scriptedValues.insert(g_scriptedValues.end(), draws.begin(), draws.end());
}

void Random::ScriptRanges(std::initializer_list<int> draws) {
  g_scriptedRanges.insert(g_scriptedRanges.end(), draws.begin(), draws.end());
}

int Random::ScriptedLeft() { return static_cast<int>(g_scriptedValues.size() + g_scriptedRanges.size()); }

}  // namespace ka
