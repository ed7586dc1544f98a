/*
 * Listens to ComboCounter between Start and Stop and compares its KillCount with one exact length.
 */
#include "game/goals/Combos.h"

#include "game/combat/ComboCounter.h"

namespace goals {

Combos::Combos(std::int32_t goalCount, std::int32_t comboSequence)
    : AbstractGoal(goalCount), comboSequence(comboSequence) {}

std::string Combos::Name() const {
    return std::to_string(comboSequence) + "x Combo";
}

std::string Combos::Description() const {
    return "Perform a " + std::to_string(comboSequence) + " kill combo, " +
           std::to_string(GoalCount) + " time(s)";
}

void Combos::Start() {
    AbstractGoal::Start();
    // The counter must already exist here, since Start is the one place that subscribes.
    if (ComboCounter::Inst)
        comboChange = ComboCounter::Inst->ComboChange.SubscribeScoped([this] { ComboChanged(); });
}

void Combos::Stop() {
    comboChange.Release();
    AbstractGoal::Stop();
}

void Combos::ComboChanged() {
    // With a length of 5, a KillCount of 4 or 6 is ignored.
    if (ComboCounter::Inst && ComboCounter::Inst->KillCount == comboSequence) IncrementCount();
}

}  // namespace goals
