// Heap allocations counted by the benchmark program's own operator new.
#pragma once
#include <cstdint>

namespace ka::bench {
/// Number of calls to the global operator new since the program started.
std::uint64_t AllocationCount();
}  // namespace ka::bench
