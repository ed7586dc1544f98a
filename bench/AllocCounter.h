#pragma once
// Counts heap allocations made by the whole process, so benchmarks can report allocations
// per operation next to their times.
//
// With glibc the benchmark program defines the whole malloc family itself (malloc, calloc,
// realloc, reallocarray, aligned_alloc, memalign, posix_memalign, valloc, pvalloc) and forwards
// to glibc's own allocator, so what SDL, Box2D and the C library allocate is counted as well as
// every operator new (which allocates through malloc). Elsewhere (or under the sanitizers,
// which bring their own malloc) only operator new is counted, and Complete() says so.
//
// For finding where allocations come from, a trace can be armed: while armed, each allocation
// made on the arming thread keeps its call stack (in fixed storage: tracing allocates nothing),
// and PrintTrace writes them out as raw addresses with symbols.
#include <cstddef>
#include <cstdio>

namespace bench {

/// Allocations since the program started, on every thread.
std::size_t Allocations();
/// Allocations made by the calling thread since it started.
std::size_t ThreadAllocations();
/// True when the whole malloc family is counted; false when only operator new is.
bool Complete();

/// Starts keeping the call stacks of the calling thread's allocations (the first `limit`, at
/// most a few hundred); forgets any kept before.
void ArmTrace(std::size_t limit);
/// Stops keeping call stacks; those kept stay until the next ArmTrace.
void DisarmTrace();
/// Call stacks kept since the last ArmTrace.
std::size_t TracedCount();
/// Writes every kept call stack, headed by `title`.
void PrintTrace(std::FILE* out, const char* title);

}  // namespace bench
