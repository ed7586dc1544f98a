#pragma once
// What every fuzz target uses to say that the game's promise about its input broke: the message
// goes to stderr and the run stops as a crash would, so libFuzzer keeps the input as a finding.
#include <cstdio>
#include <cstdlib>

namespace fuzz {

inline void Require(bool holds, const char* promise) {
    if (holds) return;
    std::fprintf(stderr, "broken promise: %s\n", promise);
    std::abort();
}

}  // namespace fuzz
