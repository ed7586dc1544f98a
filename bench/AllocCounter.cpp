#include "AllocCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
#define VELMORA_COUNT_MALLOC 1
#include <execinfo.h>
#include <unistd.h>
#else
#define VELMORA_COUNT_MALLOC 0
#endif

namespace {

std::atomic<std::size_t> allocations{0};
// Initial-exec: the executable's own thread-locals sit in static storage, so reading them
// inside malloc never calls malloc.
__attribute__((tls_model("initial-exec"))) thread_local std::size_t threadAllocations = 0;

// ---- the trace -----------------------------------------------------------------------------

constexpr int TraceDepth = 24;
constexpr std::size_t TraceCapacity = 512;

struct Stack {
    void* Frames[TraceDepth];
    int Depth;
    std::size_t Size;
};

Stack traced[TraceCapacity];
std::atomic<std::size_t> tracedCount{0};
std::size_t traceLimit = 0;
std::atomic<bool> traceArmed{false};
__attribute__((tls_model("initial-exec"))) thread_local bool traceThread = false;
__attribute__((tls_model("initial-exec"))) thread_local bool insideTrace = false;

void Trace(std::size_t size) {
#if VELMORA_COUNT_MALLOC
    if (!traceArmed.load(std::memory_order_relaxed) || !traceThread || insideTrace) return;
    const std::size_t at = tracedCount.load(std::memory_order_relaxed);
    if (at >= traceLimit) return;
    insideTrace = true;  // backtrace may allocate on its first use: do not trace that
    Stack& s = traced[at];
    s.Depth = backtrace(s.Frames, TraceDepth);
    s.Size = size;
    tracedCount.store(at + 1, std::memory_order_relaxed);
    insideTrace = false;
#else
    (void)size;
#endif
}

void Count(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    ++threadAllocations;
    Trace(size);
}

}  // namespace

namespace bench {

std::size_t Allocations() { return allocations.load(std::memory_order_relaxed); }

std::size_t ThreadAllocations() { return threadAllocations; }

bool Complete() { return VELMORA_COUNT_MALLOC != 0; }

void ArmTrace(std::size_t limit) {
#if VELMORA_COUNT_MALLOC
    // The first backtrace loads the unwinder, which allocates: do it before arming.
    void* warm[2];
    backtrace(warm, 2);
#endif
    traceLimit = limit < TraceCapacity ? limit : TraceCapacity;
    tracedCount.store(0, std::memory_order_relaxed);
    traceThread = true;
    traceArmed.store(true, std::memory_order_relaxed);
}

void DisarmTrace() {
    traceArmed.store(false, std::memory_order_relaxed);
    traceThread = false;
}

std::size_t TracedCount() { return tracedCount.load(std::memory_order_relaxed); }

void PrintTrace(std::FILE* out, const char* title) {
    std::fprintf(out, "%s: %zu allocation(s)\n", title, TracedCount());
    std::fflush(out);
#if VELMORA_COUNT_MALLOC
    for (std::size_t i = 0; i < TracedCount(); ++i) {
        std::fprintf(out, "-- allocation %zu, %zu bytes\n", i + 1, traced[i].Size);
        std::fflush(out);
        // Writes straight to the file: no allocation while printing either.
        backtrace_symbols_fd(traced[i].Frames, traced[i].Depth, fileno(out));
    }
#endif
}

}  // namespace bench

#if VELMORA_COUNT_MALLOC

// The malloc family, forwarded to glibc's allocator. glibc routes its own internal
// allocations (strdup, fopen, ...) through these too, and operator new calls malloc.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void __libc_free(void* p);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);

void* malloc(std::size_t size) {
    Count(size);
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    Count(count * size);
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size) {
    // A resize may move the block: every resize is a trip into the allocator.
    if (size != 0) Count(size);
    return __libc_realloc(p, size);
}

void* reallocarray(void* p, std::size_t count, std::size_t size) {
    std::size_t total = 0;
    if (__builtin_mul_overflow(count, size, &total)) {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(p, total);
}

void free(void* p) { __libc_free(p); }

void* memalign(std::size_t alignment, std::size_t size) {
    Count(size);
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Count(size);
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    Count(size);
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(std::size_t size) {
    Count(size);
    return __libc_valloc(size);
}

void* pvalloc(std::size_t size) {
    Count(size);
    return __libc_pvalloc(size);
}
}

#else

// Without our own malloc, operator new is what can be seen.
void* operator new(std::size_t size) {
    Count(size);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count(size);
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept {
    return operator new(size, t);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

#endif
