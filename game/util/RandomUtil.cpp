/*
 * Next draws until it meets an index not in memory, or takes the oldest one when none is free,
 * then records the result as the newest.
 */
#include "game/util/RandomUtil.h"

namespace Zindles {

RandomUtil::NonRepeatingRandom::NonRepeatingRandom(int tolerance)
    : memory(static_cast<std::size_t>(tolerance > 0 ? tolerance : 1)),
      tolerance(tolerance > 0 ? tolerance : 0) {}

bool RandomUtil::NonRepeatingRandom::Remembered(int value) const {
    for (std::size_t i = 0; i < memory.size(); ++i)
        if (memory[i] == value) return true;
    return false;
}

// One full turn of the queue keeps the order of the rest: forgetting 5 in 3, 5, 1 leaves 3, 1.
void RandomUtil::NonRepeatingRandom::Forget(int value) {
    const std::size_t n = memory.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int v = memory.pop_front();
        if (v != value) memory.push_back(v);
    }
}

int RandomUtil::NonRepeatingRandom::Next(int max) {
    if (max <= 0) {
        engine::Log::Error("NonRepeatingRandom: nothing to choose from");
        return 0;
    }
    // Values remembered from a larger max do not count. A result above 0 guarantees that the
    // drawing loop can end.
    int free = max;
    for (std::size_t i = 0; i < memory.size(); ++i)
        if (memory[i] < max && memory[i] >= 0) --free;
    int value = 0;
    if (free > 0) {
        do value = engine::Random::Range(0, max);
        while (Remembered(value));
    } else {
        // Oldest first: with tolerance 2, max 2 and memory 0, 1 it gives 0 and leaves 1, 0.
        for (std::size_t i = 0; i < memory.size(); ++i)
            if (memory[i] < max && memory[i] >= 0) {
                value = memory[i];
                break;
            }
        Forget(value);
    }
    if (tolerance == 0) return value;
    if (static_cast<int>(memory.size()) >= tolerance) memory.pop_front();
    memory.push_back(value);
    return value;
}

}  // namespace Zindles
