// Counts every call into the page's heap (the malloc family, which operator new also goes
// through), for bench/web-bench.sh: the benchmark's page is built with it, the players' is not.
// The counts go to JavaScript as velmora_allocations(). Finding where they come from: with
// velmora_trace_allocations(N) the next N calls each leave the JavaScript call stack (the
// wasm's function names, when the page keeps them) in Module.velmora.traces.
#include <emscripten.h>
#include <emscripten/emmalloc.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {
unsigned long allocations = 0;
int traceLeft = 0;

void Count() {
    ++allocations;
    if (traceLeft <= 0) return;
    --traceLeft;
    // JavaScript's own memory: the trace takes nothing from the heap it watches.
    EM_ASM({
        var v = Module.velmora;
        (v.traces = v.traces || []).push({frame: v.frames, stack: new Error().stack});
    });
}
}  // namespace

extern "C" {

void* __libc_realloc(void* p, std::size_t size);

EMSCRIPTEN_KEEPALIVE unsigned long velmora_allocations() {
    return allocations;
}

/// Arms the trace for the next `count` calls; returns how many the last arming had left.
EMSCRIPTEN_KEEPALIVE int velmora_trace_allocations(int count) {
    const int left = traceLeft;
    traceLeft = count;
    return left;
}

void* malloc(std::size_t size) {
    Count();
    return emscripten_builtin_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > static_cast<std::size_t>(-1) / size) return nullptr;
    Count();
    void* p = emscripten_builtin_malloc(count * size);
    if (p) std::memset(p, 0, count * size);
    return p;
}

void* realloc(void* p, std::size_t size) {
    Count();
    return __libc_realloc(p, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
    Count();
    return emscripten_builtin_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return memalign(alignment, size);
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    void* p = memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

}  // extern "C"
