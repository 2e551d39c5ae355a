// UIEvent: the listener list a UI control raises (a button's onClick, a slider's onValueChanged).
// Listeners run in the order they were added; one may add or remove listeners while the event is
// being raised (the change applies from the next raise).
#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace ka {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Returns an id for RemoveListener.
  std::uint64_t AddListener(Listener listener) {
    _listeners.push_back({++_nextId, std::move(listener)});
    return _nextId;
  }
  void RemoveListener(std::uint64_t id) {
    for (auto it = _listeners.begin(); it != _listeners.end(); ++it)
      if (it->id == id) { _listeners.erase(it); return; }
  }
  void RemoveAllListeners() { _listeners.clear(); }
  std::size_t listenerCount() const { return _listeners.size(); }

  void Invoke(Args... args) const {
    if (_listeners.empty()) return;
    // A copy, so listeners that change the list (or destroy the control) do not pull it away.
    const std::vector<Entry> snapshot = _listeners;
    for (const Entry& e : snapshot)
      if (e.listener) e.listener(args...);
  }

 private:
  struct Entry {
    std::uint64_t id;
    Listener listener;
  };
  std::vector<Entry> _listeners;
  std::uint64_t _nextId = 0;
};

}  // namespace ka
