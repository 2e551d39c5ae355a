// Sequence: building the timeline; the walk itself lives in the TweenManager.
#include "platform/tween/sequence.h"

#include <cmath>

#include "platform/log/log.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_record.h"

namespace ka {
namespace {
// Building a timeline means finding the record behind each handle and having the manager's Add
// place the child at a start time. Two fields of the sequence's record carry state between calls:
// length, where the next Append goes, and lastInsert, where the next Join goes. A stale or empty
// handle makes the call a no-op. Lengths and times that are negative, NaN or infinite count as 0.
double Seconds(float s) { return std::isfinite(s) && s > 0.0f ? static_cast<double>(s) : 0.0; }
}  // namespace

Sequence Sequence::Create() {
  TweenManager* m = TweenManager::Current();
  if (!m) {
    Log::Error("TWEEN: no tween manager; the sequence is dropped");
    return {};
  }
  TweenRecord* r = m->Make(TweenRecord::Kind::Sequence);
  return Sequence(r->slot, r->serial);
}

Sequence& Sequence::Append(Tween tween) {
  TweenRecord* s = Record();
  TweenRecord* c = tween.Record();
  if (!s || !c) return *this;
  const double at = s->length;
  // Add can extend length, so the start was read first: appending a 0.4 s tween without delay at
  // length 0.2 leaves lastInsert 0.2 and length 0.6.
  if (TweenManager::Current()->Add(s, c, at, "Append")) s->lastInsert = at;
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  TweenRecord* s = Record();
  TweenRecord* c = tween.Record();
  if (s && c) TweenManager::Current()->Add(s, c, s->lastInsert, "Join");
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, Tween tween) {
  TweenRecord* s = Record();
  TweenRecord* c = tween.Record();
  const double at = Seconds(atSeconds);
  if (s && c && TweenManager::Current()->Add(s, c, at, "Insert")) s->lastInsert = at;
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  TweenRecord* s = Record();
  if (!s || s->kind != TweenRecord::Kind::Sequence) return *this;
  // lastInsert stays put, so a Join after an interval still starts with the last tween, not after
  // the gap.
  if (s->state == TweenRecord::State::Pending)
    s->length += Seconds(seconds);
  else
    Log::Warning("TWEEN: Sequence::AppendInterval on a sequence that is playing, nested or ended; ignored");
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (TweenRecord* s = Record()) TweenManager::Current()->AddCallback(s, s->length, std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (TweenRecord* s = Record()) TweenManager::Current()->AddCallback(s, Seconds(atSeconds), std::move(callback));
  return *this;
}

}  // namespace ka
