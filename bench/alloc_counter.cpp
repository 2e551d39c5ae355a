// Counts heap allocations for the benchmarks: replaces the global operator new (every form), and
// in builds without a sanitizer interposes the C allocator too (glibc lets a program replace
// malloc, calloc, realloc, free and the aligned allocators; the libraries' calls come here as
// well). Who asked is told by the return address: inside this program's text is our code.
#include "alloc_counter.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
// Three process-wide counters sit behind AllocationCount and MallocCount, and callers subtract two
// readings because the counters only grow. Each operator new form goes through KA_ALLOCATE to
// Allocate, which raises g_newCalls and hands the request on; the delete forms end in Release. In
// the sanitizer build the malloc level is counted by a hook that the runtime calls, otherwise by
// Count, called from Allocate and from the replaced C functions.
#define KA_SANITIZER_ALLOCATOR 1
// From the sanitizer runtime (GCC ships no header of it).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                        void (*free_hook)(const volatile void*));
#else
#define KA_SANITIZER_ALLOCATOR 0
#include <unistd.h>
#endif

namespace {

// Constant-initialised, so calls made before this file's static initialisation already count.
// Relaxed order is enough: the counters are plain totals and guard no other data.
std::atomic<std::uint64_t> g_newCalls{0};
std::atomic<std::uint64_t> g_ours{0};
std::atomic<std::uint64_t> g_libraries{0};

}  // namespace

std::uint64_t ka::bench::AllocationCount() { return g_newCalls.load(std::memory_order_relaxed); }

#if KA_SANITIZER_ALLOCATOR

// ---- Under ASan: its allocator counts, callers unknown ------------------------------------------

namespace {

// Here g_ours holds every hooked allocation and g_libraries stays 0. The hook runs inside the
// allocation, so allocating in it would call it again.
void OnMalloc(const volatile void*, std::size_t) { g_ours.fetch_add(1, std::memory_order_relaxed); }
void OnFree(const volatile void*) {}
[[maybe_unused]] const int g_hooks = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree);

void* Allocate(std::size_t size, std::size_t align) {
  g_newCalls.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which the throwing forms of operator new would take for failure.
  if (size == 0) size = 1;
  if (align <= alignof(std::max_align_t)) return std::malloc(size);
  void* p = nullptr;
  return posix_memalign(&p, align, size) == 0 ? p : nullptr;
}

void Release(void* p) { std::free(p); }

}  // namespace

ka::bench::MallocCounts ka::bench::MallocCount() {
  const std::uint64_t all = g_ours.load(std::memory_order_relaxed);
  return {0, 0, all, false};
}

#else

// ---- Without a sanitizer: the C allocator interposed ---------------------------------------------

extern "C" {
// glibc's own allocator, under the names it keeps for programs that replace malloc.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
void* __libc_memalign(std::size_t align, std::size_t size);
// The program's text, from the linker.
extern char __executable_start[];
extern char etext[];
}

namespace {

// Tests the half-open range from __executable_start to etext: an address equal to etext is already
// outside. Code linked statically into the program falls inside and counts as ours.
void Count(const void* caller) {
  const char* at = static_cast<const char*>(caller);
  const bool ours = at >= __executable_start && at < etext;
  (ours ? g_ours : g_libraries).fetch_add(1, std::memory_order_relaxed);
}

// A power of two has one bit set, which n & (n - 1) clears: 32 & 31 is 0, while 24 & 23 is 16.
// Zero would pass that test, so it is ruled out first.
bool PowerOfTwo(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }

// Goes straight to glibc's own functions: through the malloc below, one operator new would be
// counted twice. The caller is passed in because a return address taken here would lie in this
// file.
void* Allocate(std::size_t size, std::size_t align, const void* caller) {
  g_newCalls.fetch_add(1, std::memory_order_relaxed);
  Count(caller);
  if (size == 0) size = 1;
  return align <= alignof(std::max_align_t) ? __libc_malloc(size) : __libc_memalign(align, size);
}

void Release(void* p) { __libc_free(p); }

}  // namespace

ka::bench::MallocCounts ka::bench::MallocCount() {
  const std::uint64_t ours = g_ours.load(std::memory_order_relaxed);
  const std::uint64_t libraries = g_libraries.load(std::memory_order_relaxed);
  return {ours, libraries, ours + libraries, true};
}

// Has to stay a macro: level 0 is the return address of the function it expands in, which must be
// the entry point itself, not a helper.
#define KA_CALLER __builtin_return_address(0)

extern "C" {

void* malloc(std::size_t size) noexcept {
  Count(KA_CALLER);
  return __libc_malloc(size);
}

void free(void* p) noexcept { __libc_free(p); }

void* calloc(std::size_t count, std::size_t size) noexcept {
  Count(KA_CALLER);
  return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) noexcept {
  if (size != 0 || !p) Count(KA_CALLER);  // realloc(p, 0) only frees
  return __libc_realloc(p, size);
}

void* reallocarray(void* p, std::size_t count, std::size_t size) noexcept {
  std::size_t bytes = 0;
  // A product past size_t, such as 2^40 times 2^40, fails before anything is counted and leaves
  // the old block untouched.
  if (__builtin_mul_overflow(count, size, &bytes)) {
    errno = ENOMEM;
    return nullptr;
  }
  if (bytes != 0 || !p) Count(KA_CALLER);
  return __libc_realloc(p, bytes);
}

void* memalign(std::size_t align, std::size_t size) noexcept {
  Count(KA_CALLER);
  return __libc_memalign(align, size);
}

void* aligned_alloc(std::size_t align, std::size_t size) noexcept {
  Count(KA_CALLER);
  if (!PowerOfTwo(align)) {
    errno = EINVAL;
    return nullptr;
  }
  return __libc_memalign(align, size);
}

int posix_memalign(void** out, std::size_t align, std::size_t size) noexcept {
  Count(KA_CALLER);
  // Errors are returned, not put in errno, and *out is written only on success. With 8-byte
  // pointers an alignment of 4 is a power of two but still refused.
  if (!PowerOfTwo(align) || align % sizeof(void*) != 0) return EINVAL;
  void* p = __libc_memalign(align, size);
  if (!p) return ENOMEM;
  *out = p;
  return 0;
}

void* valloc(std::size_t size) noexcept {
  Count(KA_CALLER);
  return __libc_memalign(static_cast<std::size_t>(sysconf(_SC_PAGESIZE)), size);
}

void* pvalloc(std::size_t size) noexcept {
  Count(KA_CALLER);
  const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Rounds up to whole pages: with 4096-byte pages 5000 gives 9095 / 4096 = 2 pages, 8192 bytes,
  // and 4096 stays one page.
  return __libc_memalign(page, (size + page - 1) / page * page);
}

}  // extern "C"

#endif

// ---- operator new and delete, every form --------------------------------------------------------

#if KA_SANITIZER_ALLOCATOR
#define KA_ALLOCATE(size, align) Allocate(size, align)
#else
#define KA_ALLOCATE(size, align) Allocate(size, align, KA_CALLER)
#endif

namespace {
constexpr std::size_t kPlain = alignof(std::max_align_t);
std::size_t Align(std::align_val_t a) { return static_cast<std::size_t>(a); }
}  // namespace

// Allocate answers failure with null; the throwing forms turn that into bad_alloc, while the
// nothrow forms pass the null on.
void* operator new(std::size_t size) {
  if (void* p = KA_ALLOCATE(size, kPlain)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = KA_ALLOCATE(size, kPlain)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return KA_ALLOCATE(size, kPlain); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return KA_ALLOCATE(size, kPlain); }
void* operator new(std::size_t size, std::align_val_t align) {
  if (void* p = KA_ALLOCATE(size, Align(align))) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
  if (void* p = KA_ALLOCATE(size, Align(align))) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return KA_ALLOCATE(size, Align(align));
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
  return KA_ALLOCATE(size, Align(align));
}

// Size and alignment arguments are ignored in every form: the allocator needs only the pointer,
// aligned blocks included.
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { Release(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { Release(p); }
