// AdEvent: a list of handlers an ad raises an event through (loaded, failed, opening, closed, ...).
// The ads SDK raises every event on the main thread, from the frame (never inside the call that
// caused it), so a handler may do anything: load a new ad, drop this one, subscribe or unsubscribe.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ka {

/// What a failed load reports.
struct AdFailedToLoadEventArgs {
  std::string message;
};

/// What a rewarded video pays, as the ad unit is set up ("coins", 10).
struct Reward {
  std::string type;
  double amount = 0.0;
};

template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(const Args&...)>;

  /// Subscribes; returns an id for Remove.
  std::uint64_t Add(Handler handler) {
    _handlers.emplace_back(++_nextId, std::move(handler));
    return _nextId;
  }
  void Remove(std::uint64_t id) {
    std::erase_if(_handlers, [id](const auto& h) { return h.first == id; });
  }
  void Clear() { _handlers.clear(); }
  std::size_t count() const { return _handlers.size(); }

  /// Calls every handler subscribed when the call began, in subscription order.
  void Invoke(const Args&... args) const {
    const auto handlers = _handlers;
    for (const auto& h : handlers) h.second(args...);
  }

 private:
  std::vector<std::pair<std::uint64_t, Handler>> _handlers;
  std::uint64_t _nextId = 0;
};

}  // namespace ka
