#pragma once
// InfinityGoal: the endless mode's goal. It counts every kill and is never met: the run lasts
// until the hero drops, and the kills become the score.
#include <limits>

#include "game/goals/EnemiesKilled.h"

namespace goals {

class InfinityGoal : public EnemiesKilled {
public:
    InfinityGoal() : EnemiesKilled(std::numeric_limits<std::int32_t>::max()) {}

    std::string Name() const override { return "Infinity Goal"; }
    std::string Description() const override { return "Keep going until you drop"; }
    const char* Kind() const override { return "InfinityGoal"; }
    /// The kills alone: there is no target to show.
    std::string GetText() const override { return std::to_string(CurrentCount); }

    /// Kills in the endless run; the endless score is made of them.
    std::int32_t TotalKills() const { return CurrentCount; }
};

}  // namespace goals
