// Watchdog: ends the test program when the code under test runs longer than it may, so a hang (a
// decoder that never returns) fails the test instead of running for ever. ctest runs every test
// in a process of its own, so only the test that hung is lost.
#pragma once
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace ka::test {

class Watchdog {
 public:
  /// From now until this object is destroyed, at most `limit`; `what` names the work in the message.
  Watchdog(std::chrono::seconds limit, std::string what);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex _mutex;
  std::condition_variable _done;
  bool _finished = false;
  std::thread _thread;
};

}  // namespace ka::test
