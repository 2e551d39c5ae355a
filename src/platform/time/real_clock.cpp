#include "platform/time/real_clock.h"

#include <chrono>

namespace ka {
namespace {

// Taken while the program is loaded, before main(): start-up is measured from here.
const auto kLoaded = std::chrono::steady_clock::now();

}  // namespace

double RealClock::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - kLoaded).count();
}

}  // namespace ka
