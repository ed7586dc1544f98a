#pragma once
// AbstractGoal: what a level asks of the player (so many dash hits, kills, combos...). A goal is
// a small counter that listens to the fight while it is active, counts what matches, and says
// so after each step. Goals are made once, by the level table, and started again each time they
// are shown: Start sets the count back to 0.
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace goals {

class AbstractGoal {
public:
    explicit AbstractGoal(std::int32_t goalCount);
    AbstractGoal(const AbstractGoal&) = delete;
    AbstractGoal& operator=(const AbstractGoal&) = delete;
    virtual ~AbstractGoal() = default;

    /// Raised after each step of CurrentCount; never empty, so raising needs no check.
    engine::Event<> OnChange;
    /// The count at which the goal is met.
    const std::int32_t GoalCount;
    /// Progress, never above GoalCount.
    std::int32_t CurrentCount = 0;

    // texts
    /// The goal kind's short title ("Head Shots").
    virtual std::string Name() const = 0;
    /// What the player is asked to do ("Perform 15 head shots").
    virtual std::string Description() const = 0;
    /// The goal class's own name ("HeadShots"), for the state dump.
    virtual const char* Kind() const = 0;

    // activity
    /// Back to 0; kinds extend it to start listening to what they count.
    virtual void Start();
    /// Kinds extend it to stop listening.
    virtual void Stop();
    /// The progress as shown on screen: "2/5".
    virtual std::string GetText() const;

    bool Complete() const { return CurrentCount >= GoalCount; }
    void Reset() { CurrentCount = 0; }
    /// One step, and OnChange; nothing at all once the goal is met, so it completes only once.
    void IncrementCount();
};

}  // namespace goals
