/*
 * Keeps the count the goal kinds share, moving it one step at a time up to GoalCount.
 */
#include "game/goals/AbstractGoal.h"

namespace goals {

AbstractGoal::AbstractGoal(std::int32_t goalCount) : GoalCount(goalCount) {
    OnChange.Subscribe([] {});
}

void AbstractGoal::Start() {
    CurrentCount = 0;
}

void AbstractGoal::Stop() {}

std::string AbstractGoal::GetText() const {
    return std::to_string(CurrentCount) + "/" + std::to_string(GoalCount);
}

void AbstractGoal::IncrementCount() {
    if (CurrentCount >= GoalCount) return;
    ++CurrentCount;
    // Raised after the step, so handlers read the new count.
    OnChange.Raise();
}

}  // namespace goals
