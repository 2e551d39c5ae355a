// Sequence: a timeline of tweens, intervals and callbacks that plays as one tween.
//
//   Sequence s = Sequence::Create();
//   s.AppendInterval(0.2f)
//    .Append(TransformTweens::Move(coin, target, 0.4f))
//    .Join(TransformTweens::Scale(coin, 0.0f, 0.48f))   // starts with the move
//    .AppendCallback([&] { Collected(); })
//    .SetUpdate(true)
//    .Play();
//
// Build it completely, then Play() (or let it start at the next tween advance). A tween added to
// a sequence belongs to it: it must be fresh (never played, in no other sequence), and its delay
// shifts it later inside the timeline. The sequence's ease bends the whole timeline (Linear by
// default); its delay, independent update, target and OnComplete work as for a tween. Events due
// at the same moment happen in the order they were added; a callback that kills the sequence
// stops it there, and nothing after it fires.
#pragma once
#include <functional>

#include "platform/tween/tween.h"

namespace ka {

class Sequence : public Tween {
 public:
  /// An empty handle.
  Sequence() = default;
  /// A new, empty sequence.
  static Sequence Create();

  /// At the end of the timeline.
  Sequence& Append(Tween tween);
  /// At the same start as the tween added last (the start of the timeline if none).
  Sequence& Join(Tween tween);
  /// At `atSeconds` from the start of the timeline.
  Sequence& Insert(float atSeconds, Tween tween);
  /// Lengthens the timeline by `seconds` of nothing.
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  Sequence& SetEase(Ease ease) { Tween::SetEase(ease); return *this; }
  Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
  Sequence& SetUpdate(bool independentUpdate) { Tween::SetUpdate(independentUpdate); return *this; }
  Sequence& SetTarget(const Object* target) { Tween::SetTarget(target); return *this; }
  Sequence& OnComplete(std::function<void()> action) { Tween::OnComplete(std::move(action)); return *this; }
  Sequence& Play() { Tween::Play(); return *this; }

 private:
  friend class TweenManager;
  Sequence(std::uint32_t slot, std::uint64_t serial) : Tween(slot, serial) {}
};

}  // namespace ka
