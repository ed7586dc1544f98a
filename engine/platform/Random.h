#pragma once
// The game's one random source. Every random choice in the game draws from here, so a run is
// repeated exactly by seeding it with the same number (the --seed option).
//
// Values come from a 64-bit Mersenne Twister and are mapped to numbers by our own arithmetic,
// not by the standard distributions, whose results differ between library versions.
#include <cstdint>
#include <memory>

namespace engine {

class Random {
public:
    /// The steps of Value(): it is a whole number from 0 to GridSteps, divided by GridSteps, so
    /// both 0 and 1 can come up and every step is exact in a float.
    static constexpr std::uint32_t GridSteps = 1u << 24;
    static constexpr std::uint64_t DefaultSeed = 5489u;

    static void Seed(std::uint64_t seed);

    /// Uniform in [0, 1], both ends possible.
    static float Value();
    /// Uniform whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform in [a, b], both ends possible (a > b is allowed and mirrors the range).
    static float Range(float a, float b);

    /// The mapping behind Value(): step k of the grid as a float (k above GridSteps counts as
    /// GridSteps).
    static float FromGrid(std::uint32_t step);
    /// A uniform whole number in [0, count) without the bias of a plain modulo; 0 for count 0.
    static std::uint64_t Below(std::uint64_t count);

    /// Draws from a stream of its own, seeded with `stream`, while it lives, and puts the
    /// source back where it stood when it goes: work that must not shift the run's draws
    /// (filling a pool ahead of need) draws inside one.
    class Untouched {
    public:
        explicit Untouched(std::uint64_t stream);
        ~Untouched();
        Untouched(const Untouched&) = delete;
        Untouched& operator=(const Untouched&) = delete;

    private:
        struct Kept;
        std::unique_ptr<Kept> kept;
    };
};

}  // namespace engine
