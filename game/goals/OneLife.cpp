#include "game/goals/OneLife.h"

#include "game/core/GameplayManager.h"
#include "game/hero/HealthAndDashes.h"
#include "game/hero/Hero.h"

namespace goals {

OneLife::OneLife(std::unique_ptr<AbstractGoal> goal)
    : AbstractGoal(goal->GoalCount), goal(std::move(goal)) {}

std::string OneLife::Description() const {
    return goal->Description() + " with 1 life";
}

std::string OneLife::GetText() const {
    return goal->GetText();
}

void OneLife::Start() {
    AbstractGoal::Start();
    goal->Start();
    // Registered before the run starts (in the menu, or by the start of a level), so the lives
    // are taken when it does, after the hero has been given its full swarm.
    if (GameplayManager::Inst)
        runStart = GameplayManager::Inst->OnStart.SubscribeScoped([this] { ClearLives(); });
    wrappedChange = goal->OnChange.SubscribeScoped([this] { IncrementCount(); });
}

void OneLife::Stop() {
    goal->Stop();
    runStart.Release();
    wrappedChange.Release();
    AbstractGoal::Stop();
}

void OneLife::ClearLives() {
    if (Hero::Inst && Hero::Inst->HealthAndDashes) Hero::Inst->HealthAndDashes->Replenish(1);
}

}  // namespace goals
