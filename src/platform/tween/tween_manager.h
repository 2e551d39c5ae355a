// TweenManager: owns every tween and sequence and advances them once a frame, as an EngineSystem
// of the engine it is made with: game-time tweens by the scaled delta, independent ones by the
// unscaled delta. Tweens advance in the order they were played. The manager made last (and still
// alive) is the one Tween and Sequence handles talk to; tests may call AdvanceTweens themselves.
//
// Storage is pooled: records, their children and their paths are reused, so running tweens cost
// no heap allocation per frame; making one allocates only when the pool grows (in batches) and
// for getters, setters and callbacks too large for std::function's own storage.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/time/engine.h"
#include "platform/tween/tween_record.h"

namespace ka {

class TweenManager : public EngineSystem {
 public:
  /// Advanced in `engine`'s frame when one is given.
  explicit TweenManager(Engine* engine = nullptr);
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// The manager of this thread's game, or nullptr.
  static TweenManager* Current();

  void AdvanceTweens(float scaledDelta, float unscaledDelta) override;

  /// Tweens and sequences made and not yet ended (those inside sequences not counted); walks the
  /// whole pool, for tests and tools.
  std::size_t activeCount() const;
  /// Kills everything at once, firing nothing.
  void KillAll();

 private:
  friend class Tween;
  friend class Sequence;
  using Record = TweenRecord;
  struct Entry {
    Record* record;
    std::uint64_t serial;
  };
  enum class Step { Waiting, Running, Completed, Abort };

  // Used by the handles.
  Record* Make(Record::Kind kind);
  Record* Find(std::uint32_t slot, std::uint64_t serial) const;
  void Play(Record* record);
  void Kill(Record* record, bool complete);
  bool Add(Record* sequence, Record* child, double at, const char* operation);
  bool AddCallback(Record* sequence, double at, std::function<void()> callback);
  bool Active(const Record* record) const;
  bool Playing(const Record* record) const;
  static const Record* RootOf(const Record* record);

  // Time.
  void Run(Record* root, double time);
  Step GotoRoot(Record* root, double time);
  Step Goto(Record* record, Record* root, double local);
  Step GotoTweener(Record* tween, Record* root, double local);
  Step GotoSequence(Record* sequence, Record* root, double time);
  Step Pass(Record* sequence, Record* root, double position);
  void StartValue(Record* tween);
  void Apply(Record* tween, float progress);
  bool TargetGone(const Record* record) const;

  // Storage.
  void Grow();
  void MarkDead(Record* root);
  void Collect();
  void Free(Record* record);

  std::vector<std::unique_ptr<Record>> _records;
  std::vector<std::uint32_t> _freeSlots;
  std::vector<Entry> _active;   // played roots, in play order
  std::vector<Entry> _pending;  // made and not yet played, in making order
  std::vector<Entry> _pendingScratch;
  std::vector<Record*> _dead;   // roots to free once no update is running
  int _depth = 0;               // nested updates running (callbacks may make and play tweens)
  TweenManager* _previous = nullptr;
};

}  // namespace ka
