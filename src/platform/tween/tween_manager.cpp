// TweenManager: storage and the timeline walk of tweens and sequences.
//
// Every piece of user code (getters, setters, callbacks) may make, play or kill tweens, this one
// included. So records are never freed while an update runs (freeing waits for the outermost
// call to return), nothing holds a reference into a vector that may grow across user code, and
// after each call the walk checks whether its root was killed and, if so, stops at once.
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "platform/log/log.h"
#include "platform/math/mathf.h"
#include "platform/math/random.h"

namespace ka {
namespace {

TweenManager* g_current = nullptr;
// Serials are unique for the whole run, so a handle from an old manager never finds a new tween.
std::uint64_t g_nextSerial = 1;
// Frame deltas are floats summed over many frames; events this close to a boundary count as due.
constexpr double kEpsilon = 1e-5;

double StartOf(const TweenRecord::Child& c) {
  return c.at + (c.record->kind == TweenRecord::Kind::Callback ? 0.0 : static_cast<double>(c.record->delay));
}

void Read(const TweenRecord& r, float* out) {
  switch (r.access.index()) {
    case 1: out[0] = std::get<1>(r.access).get(); break;
    case 2: { const Vector2 v = std::get<2>(r.access).get(); out[0] = v.x; out[1] = v.y; break; }
    case 3: { const Vector3 v = std::get<3>(r.access).get(); out[0] = v.x; out[1] = v.y; out[2] = v.z; break; }
    case 4: {
      const Color c = std::get<4>(r.access).get();
      out[0] = c.r; out[1] = c.g; out[2] = c.b; out[3] = c.a;
      break;
    }
    default: break;
  }
}

void Write(const TweenRecord& r, const float* v) {
  switch (r.access.index()) {
    case 1: std::get<1>(r.access).set(v[0]); break;
    case 2: std::get<2>(r.access).set(Vector2{v[0], v[1]}); break;
    case 3: std::get<3>(r.access).set(Vector3{v[0], v[1], v[2]}); break;
    case 4: std::get<4>(r.access).set(Color{v[0], v[1], v[2], v[3]}); break;
    default: break;
  }
}

// Offset along a punch or shake path at eased progress e. Punch swings ease in and out of each
// turning point; shake jumps straight between its points.
Vector3 PathAt(const TweenRecord& r, float e) {
  const std::size_t segments = r.path.size() - 1;
  e = Mathf::Clamp01(e);
  const float x = e * static_cast<float>(segments);
  std::size_t i = static_cast<std::size_t>(x);
  if (i >= segments) i = segments - 1;
  float u = x - static_cast<float>(i);
  if (r.mode == TweenRecord::Mode::Punch) u = 0.5f - 0.5f * std::cos(Mathf::PI * u);
  const Vector3 a = r.path[i];
  return a + (r.path[i + 1] - a) * u;
}

void Fire(std::function<void()>& action) {
  if (!action) return;
  // Moved out first: the action may reassign it, and it fires only once anyway.
  std::function<void()> fn = std::move(action);
  action = nullptr;
  fn();
}

// Storage growth (see Grow).
constexpr std::size_t kRecordBatch = 128;  // a crowded round at the hard cap stays under it
constexpr std::size_t kKeptPathPoints = 12;  // vibrato 10, plus both ends
constexpr std::size_t kKeptChildren = 8;

}  // namespace

// ---- Life ----------------------------------------------------------------------------------------

TweenManager::TweenManager(Engine* engine) : EngineSystem(engine), _previous(g_current) {
  g_current = this;
  _active.reserve(256);
  _pending.reserve(64);
  _pendingScratch.reserve(64);
  _dead.reserve(64);
}

TweenManager::~TweenManager() {
  if (g_current == this) g_current = _previous;
}

TweenManager* TweenManager::Current() { return g_current; }

std::size_t TweenManager::activeCount() const {
  std::size_t n = 0;
  for (const auto& r : _records)
    if ((r->state == Record::State::Pending || r->state == Record::State::Playing) && r->kill == Record::KillRequest::None)
      ++n;
  return n;
}

void TweenManager::KillAll() {
  for (const auto& r : _records) {
    if (r->state != Record::State::Pending && r->state != Record::State::Playing) continue;
    if (r->updating) r->kill = Record::KillRequest::Kill;
    else MarkDead(r.get());
  }
  if (_depth == 0) Collect();
}

// ---- Handles -------------------------------------------------------------------------------------

TweenRecord* TweenManager::Make(Record::Kind kind) {
  if (_freeSlots.empty()) Grow();
  Record* r = _records[_freeSlots.back()].get();
  _freeSlots.pop_back();
  r->serial = g_nextSerial++;
  r->kind = kind;
  if (kind == Record::Kind::Sequence) r->ease = Ease::Linear;
  if (kind == Record::Kind::Callback) {
    r->state = Record::State::Child;
  } else {
    r->state = Record::State::Pending;
    _pending.push_back({r, r->serial});
  }
  return r;
}

TweenRecord* TweenManager::Find(std::uint32_t slot, std::uint64_t serial) const {
  if (slot >= _records.size()) return nullptr;
  Record* r = _records[slot].get();
  return r->serial == serial && r->state != Record::State::Free ? r : nullptr;
}

const TweenRecord* TweenManager::RootOf(const Record* record) {
  while (record->parent) record = record->parent;
  return record;
}

bool TweenManager::Active(const Record* record) const {
  if (record->killed) return false;
  const Record* root = RootOf(record);
  return (root->state == Record::State::Pending || root->state == Record::State::Playing) &&
         root->kill == Record::KillRequest::None;
}

bool TweenManager::Playing(const Record* record) const {
  return Active(record) && RootOf(record)->state == Record::State::Playing;
}

void TweenManager::Play(Record* record) {
  if (record->state == Record::State::Child) {
    Log::Warning("TWEEN: a tween inside a sequence plays with its sequence; Play ignored");
    return;
  }
  if (record->state != Record::State::Pending) return;
  if (TargetGone(record)) {
    MarkDead(record);
    if (_depth == 0) Collect();
    return;
  }
  record->state = Record::State::Playing;
  record->elapsed = 0.0;
  _active.push_back({record, record->serial});
  Run(record, 0.0);
}

void TweenManager::Kill(Record* record, bool complete) {
  if (record->state == Record::State::Child) {
    record->killed = true;  // it stops; its sequence goes on
    return;
  }
  if (record->state != Record::State::Pending && record->state != Record::State::Playing) return;
  if (record->updating) {
    // Killed from inside its own update: the walk notices and stops where it is.
    if (complete) record->kill = Record::KillRequest::Complete;
    else if (record->kill == Record::KillRequest::None) record->kill = Record::KillRequest::Kill;
    return;
  }
  if (complete && !TargetGone(record)) {
    record->state = Record::State::Playing;
    record->elapsed = record->Span();
    Run(record, record->elapsed);
  }
  MarkDead(record);
  if (_depth == 0) Collect();
}

bool TweenManager::Add(Record* sequence, Record* child, double at, const char* operation) {
  if (sequence->kind != Record::Kind::Sequence) return false;
  if (sequence->state != Record::State::Pending) {
    Log::Warning(std::string("TWEEN: Sequence::") + operation +
                 " on a sequence that is playing, nested or ended; ignored");
    return false;
  }
  if (child == sequence || child->state != Record::State::Pending) {
    Log::Warning(std::string("TWEEN: Sequence::") + operation +
                 " takes a fresh tween (never played, in no sequence); ignored");
    return false;
  }
  child->state = Record::State::Child;
  child->parent = sequence;
  const Record::Child entry{child, std::max(at, 0.0)};
  const double start = StartOf(entry);
  auto pos = std::upper_bound(sequence->children.begin(), sequence->children.end(), start,
                              [](double s, const Record::Child& c) { return s < StartOf(c); });
  sequence->children.insert(pos, entry);
  sequence->length = std::max(sequence->length, entry.at + child->Span());
  return true;
}

bool TweenManager::AddCallback(Record* sequence, double at, std::function<void()> callback) {
  if (sequence->kind != Record::Kind::Sequence) return false;
  if (sequence->state != Record::State::Pending) {
    Log::Warning("TWEEN: a callback added to a sequence that is playing, nested or ended; ignored");
    return false;
  }
  Record* cb = Make(Record::Kind::Callback);
  cb->onComplete = std::move(callback);
  cb->state = Record::State::Pending;  // lets Add take it
  return Add(sequence, cb, at, "AppendCallback");
}

// ---- Time ----------------------------------------------------------------------------------------

void TweenManager::AdvanceTweens(float scaledDelta, float unscaledDelta) {
  ++_depth;
  // Tweens made and never played start now.
  _pendingScratch.swap(_pending);
  for (const Entry& e : _pendingScratch)
    if (e.record->serial == e.serial && e.record->state == Record::State::Pending) Play(e.record);
  _pendingScratch.clear();

  // Tweens played from callbacks below have had their time 0 already; they advance next frame.
  const std::size_t count = _active.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Entry e = _active[i];
    Record* r = e.record;
    if (r->serial != e.serial || r->state != Record::State::Playing || r->updating) continue;
    const double dt = r->independent ? unscaledDelta : scaledDelta;
    if (!(dt > 0.0)) continue;
    r->elapsed += dt;
    Run(r, r->elapsed);
  }
  --_depth;
  if (_depth == 0) Collect();
}

void TweenManager::Run(Record* root, double time) {
  ++_depth;
  root->updating = true;
  Step step = Step::Abort;
  try {
    step = GotoRoot(root, time);
    if (root->kill == Record::KillRequest::Complete) {
      root->kill = Record::KillRequest::None;
      GotoRoot(root, root->Span());
      step = Step::Completed;
    }
  } catch (const std::exception& e) {
    Log::Exception(e.what(), "tween callback");
    root->kill = Record::KillRequest::Kill;
  } catch (...) {
    Log::Exception("unknown exception", "tween callback");
    root->kill = Record::KillRequest::Kill;
  }
  root->updating = false;
  if (step == Step::Completed || root->kill != Record::KillRequest::None) MarkDead(root);
  --_depth;
  if (_depth == 0) Collect();
}

TweenManager::Step TweenManager::GotoRoot(Record* root, double time) {
  if (root->kind == Record::Kind::Tweener) return GotoTweener(root, root, time);
  if (TargetGone(root)) {
    root->kill = Record::KillRequest::Kill;
    return Step::Abort;
  }
  if (time < root->delay - kEpsilon) return Step::Waiting;
  return GotoSequence(root, root, std::max(time - root->delay, 0.0));
}

TweenManager::Step TweenManager::Goto(Record* record, Record* root, double local) {
  if (record->kind == Record::Kind::Tweener) return GotoTweener(record, root, local);
  if (TargetGone(record)) {
    root->kill = Record::KillRequest::Kill;
    return Step::Abort;
  }
  if (local < record->delay - kEpsilon) return record->started ? Step::Running : Step::Waiting;
  record->lastLocal = local;
  return GotoSequence(record, root, std::max(local - record->delay, 0.0));
}

TweenManager::Step TweenManager::GotoTweener(Record* tween, Record* root, double local) {
  if (TargetGone(tween)) {
    root->kill = Record::KillRequest::Kill;
    return Step::Abort;
  }
  // Before its window (also when an eased sequence swings back): nothing to set.
  if (local < tween->delay - kEpsilon) return tween->started ? Step::Running : Step::Waiting;
  tween->lastLocal = local;
  if (!tween->started) {
    tween->started = true;
    StartValue(tween);
    if (root->kill != Record::KillRequest::None) return Step::Abort;
  }
  const double run = local - tween->delay;
  float progress = 1.0f;
  if (tween->duration > 0.0f && run < tween->duration - kEpsilon)
    progress = static_cast<float>(std::max(run, 0.0) / tween->duration);
  Apply(tween, progress);
  if (root->kill != Record::KillRequest::None) return Step::Abort;
  if (progress < 1.0f) return Step::Running;
  if (!tween->completed) {
    tween->completed = true;
    Fire(tween->onComplete);
    if (root->kill != Record::KillRequest::None) return Step::Abort;
  }
  return Step::Completed;
}

TweenManager::Step TweenManager::GotoSequence(Record* sequence, Record* root, double time) {
  sequence->started = true;
  const double length = sequence->length;
  const bool finishing = time >= length - kEpsilon;
  double target = length;
  if (!finishing) {
    target = sequence->ease == Ease::Linear
                 ? time
                 : length * static_cast<double>(Easing::Evaluate(sequence->ease, static_cast<float>(time / length)));
    target = std::clamp(target, 0.0, length);
  }

  if (target > sequence->position) {
    // Forward: stop at every start, end and callback on the way, so events happen in time order
    // even when one step jumps over several of them.
    double from = sequence->position;
    for (;;) {
      double next = target;
      for (const Record::Child& c : sequence->children) {
        const double start = StartOf(c);
        const double end = c.at + c.record->Span();
        if (start > from + kEpsilon && start < next - kEpsilon) next = start;
        if (end > from + kEpsilon && end < next - kEpsilon) next = end;
      }
      if (Pass(sequence, root, next) == Step::Abort) return Step::Abort;
      sequence->position = next;
      if (next >= target) break;
      from = next;
    }
  } else if (target < sequence->position) {
    if (Pass(sequence, root, target) == Step::Abort) return Step::Abort;
    sequence->position = target;
  }

  if (!finishing) return Step::Running;
  if (!sequence->completed) {
    sequence->completed = true;
    Fire(sequence->onComplete);
    if (root->kill != Record::KillRequest::None) return Step::Abort;
  }
  return Step::Completed;
}

TweenManager::Step TweenManager::Pass(Record* sequence, Record* root, double position) {
  // Index loop: children never change once a sequence runs, but user code below may grow _records.
  for (std::size_t i = 0; i < sequence->children.size(); ++i) {
    const Record::Child c = sequence->children[i];
    Record* r = c.record;
    if (r->killed) continue;
    const double local = position - c.at;
    if (r->kind == Record::Kind::Callback) {
      if (r->fired || local < -kEpsilon) continue;
      r->fired = true;
      if (TargetGone(sequence) || TargetGone(root)) {
        root->kill = Record::KillRequest::Kill;
        return Step::Abort;
      }
      Fire(r->onComplete);
      if (root->kill != Record::KillRequest::None) return Step::Abort;
      continue;
    }
    if (!r->started && local < r->delay - kEpsilon) continue;
    const double span = r->Span();
    if (r->completed && r->lastLocal >= span - kEpsilon && local >= span - kEpsilon) continue;
    if (Goto(r, root, local) == Step::Abort) return Step::Abort;
  }
  return Step::Running;
}

void TweenManager::StartValue(Record* t) {
  Read(*t, t->from);
  switch (t->mode) {
    case Record::Mode::Normal:
      for (int i = 0; i < t->dims; ++i) {
        t->end[i] = t->relative ? t->from[i] + t->to[i] : t->to[i];
        t->finalValue[i] = t->end[i];
        if (t->rotate == Record::Rotate::Fast && !t->relative) {
          t->end[i] = t->from[i] + Mathf::DeltaAngle(t->from[i], t->to[i]);
        } else if (t->rotate == Record::Rotate::Beyond360) {
          // Same orientation, within one turn, so the next full turn from here turns again.
          t->finalValue[i] = Mathf::Repeat(t->end[i], 360.0f);
          if (t->finalValue[i] >= 360.0f) t->finalValue[i] = 0.0f;
        }
      }
      break;
    case Record::Mode::Blendable:
      for (float& a : t->applied) a = 0.0f;
      break;
    case Record::Mode::Punch: {
      const int v = t->vibrato;
      t->path.clear();
      t->path.push_back(Vector3::zero());
      for (int k = 1; k <= v; ++k) {
        const float amplitude = static_cast<float>(v - k + 1) / static_cast<float>(v);
        Vector3 p = t->amount * amplitude;
        if (k % 2 == 0) p = p * -t->elasticity;
        t->path.push_back(p);
      }
      t->path.push_back(Vector3::zero());
      break;
    }
    case Record::Mode::Shake: {
      const int v = t->vibrato;
      t->path.clear();
      t->path.push_back(Vector3::zero());
      float angle = Random::Range(0.0f, 360.0f);
      for (int k = 0; k < v; ++k) {
        if (k > 0) angle += 180.0f + Random::Range(-t->randomness, t->randomness);
        const float amplitude = t->fadeOut ? static_cast<float>(v - k) / static_cast<float>(v) : 1.0f;
        const float rad = angle * Mathf::Deg2Rad;
        t->path.push_back({std::cos(rad) * t->amount.x * amplitude, std::sin(rad) * t->amount.y * amplitude, 0.0f});
      }
      t->path.push_back(Vector3::zero());
      break;
    }
  }
}

void TweenManager::Apply(Record* t, float progress) {
  const float e = Easing::Evaluate(t->ease, progress);
  float v[4]{};
  switch (t->mode) {
    case Record::Mode::Normal:
      for (int i = 0; i < t->dims; ++i)
        v[i] = progress >= 1.0f ? t->finalValue[i] : t->from[i] * (1.0f - e) + t->end[i] * e;
      break;
    case Record::Mode::Blendable:
      Read(*t, v);
      for (int i = 0; i < t->dims; ++i) {
        const float offset = t->to[i] * e;
        v[i] += offset - t->applied[i];
        t->applied[i] = offset;
      }
      break;
    case Record::Mode::Punch:
    case Record::Mode::Shake: {
      const Vector3 offset = progress >= 1.0f ? Vector3::zero() : PathAt(*t, e);
      v[0] = t->from[0] + offset.x;
      v[1] = t->from[1] + offset.y;
      v[2] = t->from[2] + offset.z;
      break;
    }
  }
  Write(*t, v);
}

bool TweenManager::TargetGone(const Record* record) const {
  return record->hasTarget && record->target.expired();
}

// ---- Storage -------------------------------------------------------------------------------------

void TweenManager::Grow() {
  // Records come in batches that at least double the pool, so a round that goes past its busiest
  // moment so far allocates a few times rather than once per tween. Each keeps room for a punch or shake path of the usual
  // vibrato and a short sequence, whatever its slot holds later.
  const std::size_t first = _records.size();
  const std::size_t count = std::max(kRecordBatch, first);
  _records.reserve(first + count);
  _freeSlots.reserve(first + count);
  for (std::size_t i = 0; i < count; ++i) {
    auto r = std::make_unique<Record>();
    r->slot = static_cast<std::uint32_t>(first + i);
    r->path.reserve(kKeptPathPoints);
    r->children.reserve(kKeptChildren);
    _records.push_back(std::move(r));
  }
  // Lowest slot on top, so slots are handed out in order.
  for (std::size_t i = count; i-- > 0;) _freeSlots.push_back(static_cast<std::uint32_t>(first + i));
}

void TweenManager::MarkDead(Record* root) {
  if (root->state == Record::State::Dead || root->state == Record::State::Free) return;
  root->state = Record::State::Dead;
  _dead.push_back(root);
}

void TweenManager::Collect() {
  if (_dead.empty()) return;
  auto gone = [](const Entry& e) {
    return e.record->serial != e.serial || e.record->state == Record::State::Dead;
  };
  _active.erase(std::remove_if(_active.begin(), _active.end(), gone), _active.end());
  _pending.erase(std::remove_if(_pending.begin(), _pending.end(), gone), _pending.end());
  for (Record* r : _dead) Free(r);
  _dead.clear();
}

void TweenManager::Free(Record* r) {
  for (const Record::Child& c : r->children) Free(c.record);
  // Keep the vectors' storage for the next tween made in this slot.
  std::vector<Vector3> path = std::move(r->path);
  std::vector<Record::Child> children = std::move(r->children);
  path.clear();
  children.clear();
  const std::uint32_t slot = r->slot;
  *r = Record{};
  r->slot = slot;
  r->path = std::move(path);
  r->children = std::move(children);
  _freeSlots.push_back(slot);
}

}  // namespace ka
