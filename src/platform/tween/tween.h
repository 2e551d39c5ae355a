// Tween: a handle to an animation of one value, driven by the TweenManager.
//
//   Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.3f)
//       .SetEase(Ease::OutSine).SetDelay(0.1f).OnComplete([&] { Hide(); }).Play();
//
// Life of a tween:
//   - A factory (To, Rotate, BlendableBy, Punch, Shake, or the TransformTweens helpers) makes it,
//     not yet running, so the setters can configure it.
//   - Play() starts it. Everything due at time 0 — the whole of a zero-length tween, its
//     OnComplete, a sequence's callbacks at 0 — happens inside that call. A tween that is neither
//     played nor added to a sequence starts by itself at the next tween advance.
//   - After its delay it reads its start value through the getter, then sets eased values through
//     the setter each frame until it lands exactly on its end value and calls OnComplete.
//   - Game-time tweens advance by the scaled frame delta; SetUpdate(true) makes a tween advance by
//     the unscaled delta, so it plays while the time scale is 0.
//   - Kill() stops it at once; nothing more is set or called. Kill(true) first completes it.
//     Killing from inside the tween's own callbacks is safe: it stops there.
//   - With SetTarget(object), the tween dies silently once that object is destroyed: the setter
//     is never called on a dead object.
// A handle is two numbers; it reads inactive once its tween has ended, and stays safe to use.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/tween/ease.h"

namespace ka {

class Object;
class TweenManager;
struct TweenRecord;

class Tween {
 public:
  /// How a rotation reaches its end angles (degrees).
  enum class RotateMode {
    Fast,           // the shortest way; ends on the angles as given
    FastBeyond360,  // as given, so −360 makes a full turn; ends on the same angle within [0, 360)
  };

  /// An empty handle: every operation on it does nothing.
  Tween() = default;

  // ---- Factories -----------------------------------------------------------------------------
  static Tween To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
  static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                  float duration);
  static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                  float duration);
  static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
  /// Only the alpha of a colour changes; r, g and b are read afresh each frame.
  static Tween ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                       float duration);
  /// Angles in degrees.
  static Tween Rotate(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
                      float duration, RotateMode mode = RotateMode::Fast);
  static Tween Rotate(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endAngles,
                      float duration, RotateMode mode = RotateMode::Fast);
  /// Adds `by` over the duration to whatever the value is, so blendable tweens running at once on
  /// one value add up (and mix with anything else that moves it).
  static Tween BlendableBy(std::function<float()> getter, std::function<void(float)> setter, float by,
                           float duration);
  static Tween BlendableBy(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 by,
                           float duration);
  static Tween BlendableBy(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 by,
                           float duration);
  /// Pushes the value by `punch` and springs back: `vibrato` swings, each smaller than the last,
  /// the ones past the start scaled by `elasticity` (0: never past the start, 1: as far as the
  /// swing before). Ends exactly on the start value.
  static Tween Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                     float duration, int vibrato = 10, float elasticity = 1.0f);
  /// Shakes the value in the x-y plane: `vibrato` jumps within `strength` per axis, each heading
  /// back the way it came, turned by up to `randomness` degrees (0–180); with `fadeOut` they
  /// shrink towards the end. Draws from the shared Random stream when the shake starts. Ends
  /// exactly on the start value.
  static Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                     Vector3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

  // ---- Settings (before Play; a tween inside a sequence takes its time from the sequence) -----
  Tween& SetEase(Ease ease);
  /// Seconds before the tween starts (and reads its start value).
  Tween& SetDelay(float seconds);
  /// The end value is an offset from the start value. (Punch, shake and blendable tweens are
  /// relative by nature; this changes nothing for them.)
  Tween& SetRelative(bool relative = true);
  /// true: advance by unscaled time, ignoring the time scale.
  Tween& SetUpdate(bool independentUpdate);
  /// The tween dies with this object (nullptr: no target).
  Tween& SetTarget(const Object* target);
  /// Called once, when the tween reaches its end (not when it is killed).
  Tween& OnComplete(std::function<void()> action);
  /// Starts the tween now; see the life of a tween above.
  Tween& Play();

  // ---- Control and state ---------------------------------------------------------------------
  /// Stops the tween; with `complete`, jumps to its end first (firing what is due on the way).
  /// A tween inside a sequence stops on its own and the sequence goes on (`complete` is ignored).
  void Kill(bool complete = false);
  /// Made and not yet ended or killed.
  bool IsActive() const;
  /// Playing: started and not yet ended, killed or dead with its target.
  bool IsPlaying() const;
  /// Length without the delay (a sequence: its whole timeline).
  float Duration() const;
  float Delay() const;

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenManager;
  friend class Sequence;
  Tween(std::uint32_t slot, std::uint64_t serial) : _slot(slot), _serial(serial) {}
  TweenRecord* Record() const;
  template <class T>
  static Tween Make(std::function<T()> getter, std::function<void(T)> setter, T value, float duration, int mode,
                    int rotate);

  std::uint32_t _slot = 0;
  std::uint64_t _serial = 0;  // 0: empty
};

}  // namespace ka
