#pragma once
// Lines the whole-run benchmarks want read after the results table: a plain summary of a long
// run, or a ratio between two benchmarks that only exists once both have run.
#include <cstdio>
#include <string>

namespace bench {

class WholeRunReport {
public:
    /// Keeps one line (no trailing newline) for the summary.
    static void Add(std::string line);
    /// Writes every kept line, in the order added, under a heading; nothing when there are none.
    static void Print(std::FILE* out);
};

}  // namespace bench
