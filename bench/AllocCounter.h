#pragma once
// Counts heap allocations made by the whole process, so benchmarks can report allocations
// per operation next to their times.
#include <cstddef>

namespace bench {

/// Allocations since the program started.
std::size_t Allocations();

}  // namespace bench
