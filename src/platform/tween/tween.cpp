// Tween: factories and the handle's operations, forwarded to the current TweenManager.
#include "platform/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/tween/tween_manager.h"
#include "platform/tween/tween_record.h"

namespace ka {
namespace {

using Record = TweenRecord;

// Negative, NaN and infinite lengths become 0 (content values are checked on load; this is the net).
float Seconds(float s) { return std::isfinite(s) && s > 0.0f ? s : 0.0f; }

// The Store overloads flatten a value in the component order that the manager's Read and Write
// use; another order would mix up axes or colour channels.
void Store(float v, float* out) { out[0] = v; }
void Store(Vector2 v, float* out) { out[0] = v.x; out[1] = v.y; }
void Store(Vector3 v, float* out) { out[0] = v.x; out[1] = v.y; out[2] = v.z; }
void Store(Color c, float* out) { out[0] = c.r; out[1] = c.g; out[2] = c.b; out[3] = c.a; }

// The manager loops over this many floats per value. Whatever is not listed counts as 4, which
// fits Color; a new value type needs its own branch.
template <class T> constexpr int Dims() {
  if constexpr (std::is_same_v<T, float>) return 1;
  else if constexpr (std::is_same_v<T, Vector2>) return 2;
  else if constexpr (std::is_same_v<T, Vector3>) return 3;
  else return 4;
}

template <class T>
void Fill(Record* r, std::function<T()> getter, std::function<void(T)> setter, T value, float duration,
          Record::Mode mode, Record::Rotate rotate) {
  // The type stored here sets the variant's index (1 float, 2 Vector2, 3 Vector3, 4 Color), by
  // which Read and Write choose how to call the pair.
  r->access = Record::Access<T>{std::move(getter), std::move(setter)};
  r->dims = Dims<T>();
  Store(value, r->to);
  r->duration = Seconds(duration);
  r->mode = mode;
  r->rotate = rotate;
}

// The record's enum also has None, for tweens that are not rotations, so modes are mapped by name
// rather than cast.
Record::Rotate RotateOf(Tween::RotateMode mode) {
  return mode == Tween::RotateMode::FastBeyond360 ? Record::Rotate::Beyond360 : Record::Rotate::Fast;
}

}  // namespace

// Null for an empty handle, without a manager, or once the slot has been freed or reused, since
// Find compares serials. A non-null result also proves that Current() is non-null, which the
// callers below rely on. Don't keep the pointer across user code: the slot may be recycled.
TweenRecord* Tween::Record() const {
  TweenManager* m = TweenManager::Current();
  return m && _serial ? m->Find(_slot, _serial) : nullptr;
}

// ---- Factories ---------------------------------------------------------------------------------

template <class T>
Tween Tween::Make(std::function<T()> getter, std::function<void(T)> setter, T value, float duration, int mode,
                  int rotate) {
  TweenManager* m = TweenManager::Current();
  if (!m) {
    Log::Error("TWEEN: no tween manager; the tween is dropped");
    return {};
  }
  // An empty std::function would throw only when the tween first runs, far from the call that
  // passed it, so it is refused here.
  if (!getter || !setter) {
    Log::Error("TWEEN: a tween needs a getter and a setter; the tween is dropped");
    return {};
  }
  TweenRecord* r = m->Make(TweenRecord::Kind::Tweener);
  Fill<T>(r, std::move(getter), std::move(setter), value, duration, static_cast<TweenRecord::Mode>(mode),
          static_cast<TweenRecord::Rotate>(rotate));
  return Tween(r->slot, r->serial);
}

// Make takes mode and rotate as ints because the header only forward-declares TweenRecord and
// cannot name its nested enums.
constexpr int kNormal = static_cast<int>(TweenRecord::Mode::Normal);
constexpr int kBlendable = static_cast<int>(TweenRecord::Mode::Blendable);
constexpr int kPunch = static_cast<int>(TweenRecord::Mode::Punch);
constexpr int kShake = static_cast<int>(TweenRecord::Mode::Shake);
constexpr int kNoRotate = static_cast<int>(TweenRecord::Rotate::None);

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration) {
  return Make<float>(std::move(getter), std::move(setter), endValue, duration, kNormal, kNoRotate);
}
Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue,
                float duration) {
  return Make<Vector2>(std::move(getter), std::move(setter), endValue, duration, kNormal, kNoRotate);
}
Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue,
                float duration) {
  return Make<Vector3>(std::move(getter), std::move(setter), endValue, duration, kNormal, kNoRotate);
}
Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration) {
  return Make<Color>(std::move(getter), std::move(setter), endValue, duration, kNormal, kNoRotate);
}

Tween Tween::ToAlpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                     float duration) {
  // Wrapping an empty function would give a non-empty lambda and slip past the check in Make, so
  // nulls are passed on for Make to log and refuse.
  if (!getter || !setter) return Make<float>(nullptr, nullptr, endAlpha, duration, kNormal, kNoRotate);
  std::function<float()> get = [getter] { return getter().a; };
  // The getter is copied into both lambdas, so state it captured by value exists twice.
  std::function<void(float)> set = [getter, setter](float a) {
    Color c = getter();
    c.a = a;
    setter(c);
  };
  return Make<float>(std::move(get), std::move(set), endAlpha, duration, kNormal, kNoRotate);
}

Tween Tween::Rotate(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
                    float duration, RotateMode mode) {
  // With FastBeyond360, going from 0 to -450 turns the whole way down, and the last write is 270,
  // the same angle within one turn.
  return Make<float>(std::move(getter), std::move(setter), endDegrees, duration, kNormal,
                     static_cast<int>(RotateOf(mode)));
}
Tween Tween::Rotate(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endAngles,
                    float duration, RotateMode mode) {
  return Make<Vector3>(std::move(getter), std::move(setter), endAngles, duration, kNormal,
                       static_cast<int>(RotateOf(mode)));
}

Tween Tween::BlendableBy(std::function<float()> getter, std::function<void(float)> setter, float by,
                         float duration) {
  return Make<float>(std::move(getter), std::move(setter), by, duration, kBlendable, kNoRotate);
}
Tween Tween::BlendableBy(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 by,
                         float duration) {
  return Make<Vector2>(std::move(getter), std::move(setter), by, duration, kBlendable, kNoRotate);
}
Tween Tween::BlendableBy(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 by,
                         float duration) {
  return Make<Vector3>(std::move(getter), std::move(setter), by, duration, kBlendable, kNoRotate);
}

// Swing counts are capped so a stray content value cannot make a huge path.
constexpr int kMaxVibrato = 200;

Tween Tween::Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 punch,
                   float duration, int vibrato, float elasticity) {
  // The zero only fills the unused end value; a punch takes its path from amount, vibrato and
  // elasticity, set below.
  Tween t = Make<Vector3>(std::move(getter), std::move(setter), Vector3::zero(), duration, kPunch, kNoRotate);
  if (TweenRecord* r = t.Record()) {
    r->amount = punch;
    // At least 1, because the swing sizes are divided by vibrato. With vibrato 4, elasticity 0.5
    // and a punch of 1 the turning points are 1, -0.375, 0.5 and -0.125.
    r->vibrato = std::clamp(vibrato, 1, kMaxVibrato);
    // clamp would let NaN through, hence the separate finite test.
    r->elasticity = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    // Room for one point per swing plus the zero at both ends, 12 for vibrato 10, so building the
    // path at the start needs no allocation.
    r->path.reserve(static_cast<std::size_t>(r->vibrato) + 2);
  }
  return t;
}

Tween Tween::Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   Vector3 strength, int vibrato, float randomness, bool fadeOut) {
  Tween t = Make<Vector3>(std::move(getter), std::move(setter), Vector3::zero(), duration, kShake, kNoRotate);
  if (TweenRecord* r = t.Record()) {
    r->amount = strength;
    r->vibrato = std::clamp(vibrato, 1, kMaxVibrato);
    // Each jump turns by 180 degrees plus or minus this: 0 goes straight back and forth, 90 turns
    // by 90 to 270.
    r->randomness = std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 90.0f;
    r->fadeOut = fadeOut;
    r->path.reserve(static_cast<std::size_t>(r->vibrato) + 2);
  }
  return t;
}

// ---- Settings ------------------------------------------------------------------------------------

Tween& Tween::SetEase(Ease ease) {
  if (TweenRecord* r = Record()) r->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (TweenRecord* r = Record()) {
    // A sequence sorts its children by start time and takes its length from their spans, both
    // including the delay, so a later change would break the order. A playing tween that is still
    // waiting may change it; the time already waited counts.
    if (r->state == TweenRecord::State::Child)
      Log::Warning("TWEEN: SetDelay on a tween already in a sequence; set it before adding it");
    else if (!r->started)
      r->delay = Seconds(seconds);
  }
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // Read once, when the start value is taken, so it has no effect after that. A relative Fast
  // rotation skips the shortest way: 270 from 10 ends at 280.
  if (TweenRecord* r = Record()) r->relative = relative;
  return *this;
}

Tween& Tween::SetUpdate(bool independentUpdate) {
  // Only the root's flag is looked at when time advances, so it has no effect on a tween inside a
  // sequence.
  if (TweenRecord* r = Record()) r->independent = independentUpdate;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (TweenRecord* r = Record()) {
    // An empty weak_ptr also reports expired, so without this flag a tween with no target would
    // look like one whose target had died.
    r->hasTarget = target != nullptr;
    r->target = target ? target->LifeToken() : std::weak_ptr<char>{};
  }
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
  // There is one action per tween; a second call replaces the first.
  if (TweenRecord* r = Record()) r->onComplete = std::move(action);
  return *this;
}

Tween& Tween::Play() {
  // This runs time 0 at once, so a zero-length tween may have ended and its record been freed on
  // return; r must not be used afterwards.
  if (TweenRecord* r = Record()) TweenManager::Current()->Play(r);
  return *this;
}

// ---- Control and state ---------------------------------------------------------------------------

void Tween::Kill(bool complete) {
  if (TweenRecord* r = Record()) TweenManager::Current()->Kill(r, complete);
}

bool Tween::IsActive() const {
  const TweenRecord* r = Record();
  // Active climbs to the outermost sequence, so a nested tween reads inactive as soon as that one
  // ends.
  return r && TweenManager::Current()->Active(r);
}

bool Tween::IsPlaying() const {
  const TweenRecord* r = Record();
  return r && TweenManager::Current()->Playing(r);
}

float Tween::Duration() const {
  const TweenRecord* r = Record();
  if (!r) return 0.0f;
  // A sequence's timeline grows in length as it is built; duration serves single tweens only.
  return r->kind == TweenRecord::Kind::Sequence ? static_cast<float>(r->length) : r->duration;
}

float Tween::Delay() const {
  const TweenRecord* r = Record();
  return r ? r->delay : 0.0f;
}

}  // namespace ka
