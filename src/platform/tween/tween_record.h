// TweenRecord: what the tween manager stores for one tween, sequence or sequence callback.
// Internal to the tween library; game code holds Tween and Sequence handles instead.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/tween/ease.h"

namespace ka {

class Object;

struct TweenRecord {
  enum class Kind : std::uint8_t { Tweener, Sequence, Callback };
  /// Free: in the pool. Pending: made, not yet played. Child: owned by a sequence.
  enum class State : std::uint8_t { Free, Pending, Child, Playing, Dead };
  /// A kill asked for while the record's own update runs; honoured when that update unwinds.
  enum class KillRequest : std::uint8_t { None, Kill, Complete };
  /// Normal: from the start value to the end value. Blendable: adds its change to whatever the
  /// value is, so several act at once. Punch and Shake: follow `path` around the start value.
  enum class Mode : std::uint8_t { Normal, Blendable, Punch, Shake };
  /// Angles in degrees: None (plain values), Fast (shortest way), Beyond360 (as given).
  enum class Rotate : std::uint8_t { None, Fast, Beyond360 };

  template <class T> struct Access {
    std::function<T()> get;
    std::function<void(T)> set;
  };
  using AnyAccess = std::variant<std::monostate, Access<float>, Access<Vector2>, Access<Vector3>, Access<Color>>;

  struct Child {
    TweenRecord* record;
    double at;  // placement in the sequence; the child's own delay comes after it
  };

  // Identity.
  std::uint64_t serial = 0;
  std::uint32_t slot = 0;
  Kind kind = Kind::Tweener;
  State state = State::Free;
  KillRequest kill = KillRequest::None;
  TweenRecord* parent = nullptr;

  // Settings.
  float delay = 0.0f;
  float duration = 0.0f;
  Ease ease = Easing::kDefault;
  bool independent = false;
  bool relative = false;
  bool hasTarget = false;
  std::weak_ptr<char> target;
  std::function<void()> onComplete;  // for a callback: its action

  // Progress.
  double elapsed = 0.0;    // roots: time since played, delay included
  double lastLocal = 0.0;  // children: the local time last applied, delay included
  double position = -1.0;  // sequences: the (eased) timeline position last applied
  bool updating = false;
  bool started = false;
  bool completed = false;
  bool killed = false;     // a child killed on its own; its sequence goes on
  bool fired = false;      // callbacks

  // Value.
  AnyAccess access;
  Mode mode = Mode::Normal;
  Rotate rotate = Rotate::None;
  int dims = 1;
  float from[4]{};     // value when the tween started
  float to[4]{};       // end value as given (an offset when relative or blendable)
  float end[4]{};      // the end of the path actually travelled
  float finalValue[4]{};  // the value set on completion
  float applied[4]{};  // blendable: the offset already added
  Vector3 amount{};    // punch vector or shake strength
  int vibrato = 10;
  float elasticity = 1.0f;
  float randomness = 90.0f;
  bool fadeOut = true;
  std::vector<Vector3> path;  // punch and shake offsets, from 0 back to 0

  // Sequence layout.
  std::vector<Child> children;  // ordered by start time, then by the order they were added
  double length = 0.0;
  double lastInsert = 0.0;

  /// Time from placement to the end, delay included.
  double Span() const {
    if (kind == Kind::Callback) return 0.0;
    return static_cast<double>(delay) + (kind == Kind::Sequence ? length : static_cast<double>(duration));
  }
};

}  // namespace ka
