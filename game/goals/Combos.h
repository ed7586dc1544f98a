#pragma once
// Combos: kill combos of an exact length. A combo counts once, at the kill that brings it to
// that length: a longer combo does not count again, a shorter one not at all.
#include "engine/core/Event.h"
#include "game/goals/AbstractGoal.h"

namespace goals {

class Combos : public AbstractGoal {
public:
    Combos(std::int32_t goalCount, std::int32_t comboSequence);

    std::string Name() const override;
    std::string Description() const override;
    const char* Kind() const override { return "Combos"; }
    void Start() override;
    void Stop() override;

    /// After each kill that raised the combo counter.
    virtual void ComboChanged();

private:
    std::int32_t comboSequence;
    engine::Subscription comboChange;
};

}  // namespace goals
