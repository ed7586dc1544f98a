#pragma once
// RandomUtil: the game's random choices, all drawn from the one shared random source.
#include <cstddef>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/RingQueue.h"
#include "engine/platform/Random.h"

namespace Zindles {

class RandomUtil {
public:
    RandomUtil() = delete;

    /// 1 or -1, evenly.
    static int Sign() { return engine::Random::Value() > 0.5f ? 1 : -1; }
    /// True when `positive` is at least a random value: 1 or more always, 0 or less almost never.
    static bool Chance(float positive) { return positive >= engine::Random::Value(); }

    /// A random index below the list's size (0 for an empty list).
    template <class List>
    static int GetRandomIndex(const List& list) {
        return engine::Random::Range(0, static_cast<int>(std::size(list)));
    }
    /// A random element; the list must not be empty.
    template <class List>
    static decltype(auto) GetRandom(List& list) {
        if (std::size(list) == 0) engine::Log::Fatal("GetRandom: the list is empty");
        return list[static_cast<std::size_t>(GetRandomIndex(list))];
    }

    /// Random indices that never repeat any of the last `tolerance` results.
    class NonRepeatingRandom {
    public:
        /// A tolerance below 1 remembers nothing.
        explicit NonRepeatingRandom(int tolerance);

        /// A random index below `max` that is none of the remembered ones. When every index
        /// below `max` is remembered (max not above the tolerance) it gives the least recently
        /// returned one instead of searching for ever; `max` of 0 or less gives 0.
        int Next(int max);

    private:
        bool Remembered(int value) const;
        void Forget(int value);

        engine::RingQueue<int> memory;
        int tolerance;
    };
};

}  // namespace Zindles
