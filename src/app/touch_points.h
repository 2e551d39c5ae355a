// Touch points: where a finger lands on a UI or world object, and taps injected there; shared by
// the QA scripts, the demo player and the monkey, which all press the game through the input
// layer only. Screen pixels have their origin at the bottom-left, as Input has them.
//
// Also the drivers' own random stream, so that what they choose never shifts the game's.
#pragma once
#include <cstdint>
#include <optional>

#include "platform/math/rect.h"
#include "platform/math/vector2.h"

namespace ka {

class GameObject;
class RectTransform;

/// Whether `inner` is `outer` or lies inside it.
bool IsInside(const GameObject* inner, const GameObject* outer);
/// Whether a screen pixel lies in the window.
bool OnScreen(Vector2 screenPoint);
/// Where a UI element lies on the screen in pixels; nothing when it is on no canvas.
std::optional<Rect> ScreenRectOf(const RectTransform& rect);
/// The screen pixel at the centre of a UI object or a world object, if it is on screen and a
/// finger landing there would reach it (nothing else drawn over it).
std::optional<Vector2> TapPointOf(const GameObject& object);
/// Queues a tap (down and up before one poll) at a screen pixel with a finger no one holds.
void InjectTap(Vector2 screenPoint);

/// xorshift64*: a driver's own stream.
class OwnRandom {
 public:
  explicit OwnRandom(std::uint64_t state) : _state(state == 0 ? 1 : state) {}
  /// A float in [0, 1).
  float Next01() {
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    return static_cast<float>((_state * 0x2545F4914F6CDD1Dull) >> 40) / static_cast<float>(1u << 24);
  }
  /// An integer in [0, below).
  int Below(int below) {
    if (below <= 1) return 0;
    const int i = static_cast<int>(Next01() * static_cast<float>(below));
    return i < below ? i : below - 1;
  }

 private:
  std::uint64_t _state;
};

}  // namespace ka
