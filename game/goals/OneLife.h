#pragma once
// OneLife: another goal, to be met with a single life. When the run starts the hero is left with
// one firefly, so the first hit that costs a life loses the run.
#include <memory>

#include "engine/core/Event.h"
#include "game/goals/AbstractGoal.h"

namespace goals {

class OneLife : public AbstractGoal {
public:
    explicit OneLife(std::unique_ptr<AbstractGoal> goal);

    std::string Name() const override { return "1 Life"; }
    std::string Description() const override;
    const char* Kind() const override { return "OneLife"; }
    void Start() override;
    void Stop() override;
    /// The wrapped goal's progress.
    std::string GetText() const override;

    const AbstractGoal& Wrapped() const { return *goal; }
    AbstractGoal& Wrapped() { return *goal; }
    /// Leaves the hero one life (run when the run starts).
    void ClearLives();

private:
    std::unique_ptr<AbstractGoal> goal;
    engine::Subscription runStart;
    engine::Subscription wrappedChange;
};

}  // namespace goals
