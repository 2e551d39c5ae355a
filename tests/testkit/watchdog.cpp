/*
 * A helper thread waits for _finished or the limit; on timeout it prints and ends the process with
 * status 1. The predicate catches a finish signalled before the wait began, and the destructor
 * joins the thread.
 */
#include "testkit/watchdog.h"

#include <cstdio>
#include <cstdlib>

namespace ka::test {

Watchdog::Watchdog(std::chrono::seconds limit, std::string what) {
  _thread = std::thread([this, limit, what = std::move(what)] {
    std::unique_lock lock(_mutex);
    if (_done.wait_for(lock, limit, [this] { return _finished; })) return;
    std::fprintf(stderr, "FAILED: %s did not finish within %lld s\n", what.c_str(), static_cast<long long>(limit.count()));
    std::fflush(stderr);
    std::_Exit(1);
  });
}

Watchdog::~Watchdog() {
  {
    std::lock_guard lock(_mutex);
    _finished = true;
  }
  _done.notify_one();
  _thread.join();
}

}  // namespace ka::test
