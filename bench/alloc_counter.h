// Heap allocations counted by the benchmark program itself, two ways:
//
//   AllocationCount  calls to the global operator new (every form, aligned ones included);
//   MallocCount      every heap allocation at the malloc level — malloc, calloc, realloc, the
//                    aligned allocators and operator new on top of them — split by who asked:
//                    our code (this program's own text, which holds the game and the engine) or
//                    the libraries (SDL, OpenAL, Box2D, the C++ runtime's own internals, …).
//
// The malloc level is counted by interposing the C allocator (release builds), or through the
// sanitizer allocator's hooks under ASan, which cannot tell the caller: there `split` is false
// and every allocation counts towards `total` alone.
#pragma once
#include <cstdint>

namespace ka::bench {

/// Number of calls to the global operator new since the program started.
std::uint64_t AllocationCount();

struct MallocCounts {
  std::uint64_t ours = 0;       // asked for by this program's code
  std::uint64_t libraries = 0;  // asked for by a shared library's code
  std::uint64_t total = 0;
  bool split = true;            // whether ours and libraries are known

  MallocCounts operator-(const MallocCounts& before) const {
    return {ours - before.ours, libraries - before.libraries, total - before.total, split};
  }
  MallocCounts& operator+=(const MallocCounts& more) {
    ours += more.ours;
    libraries += more.libraries;
    total += more.total;
    split = more.split;
    return *this;
  }
};

/// Heap allocations at the malloc level since the program started (every thread).
MallocCounts MallocCount();

}  // namespace ka::bench
