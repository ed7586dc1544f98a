#include "engine/platform/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64 source{Random::DefaultSeed};
}  // namespace

struct Random::Untouched::Kept {
    std::mt19937_64 source;
};

Random::Untouched::Untouched(std::uint64_t stream) : kept(std::make_unique<Kept>(Kept{source})) {
    source.seed(stream);
}
Random::Untouched::~Untouched() { source = kept->source; }

void Random::Seed(std::uint64_t seed) {
    source.seed(seed);
}

std::uint64_t Random::Below(std::uint64_t count) {
    if (count == 0) return 0;
    // Draws in the incomplete last block of `count` values are thrown away, so every value in
    // [0, count) is equally likely.
    const std::uint64_t rejectBelow = (0 - count) % count;
    std::uint64_t draw = source();
    while (draw < rejectBelow) draw = source();
    return draw % count;
}

float Random::FromGrid(std::uint32_t step) {
    if (step > GridSteps) step = GridSteps;
    return static_cast<float>(step) / static_cast<float>(GridSteps);
}

float Random::Value() {
    return FromGrid(static_cast<std::uint32_t>(Below(GridSteps + 1ull)));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) -
                                                 static_cast<std::int64_t>(minInclusive));
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                            static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float a, float b) {
    const float t = Value();
    // Exact at both ends, whatever rounding the arithmetic in between does.
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return a + (b - a) * t;
}

}  // namespace engine
