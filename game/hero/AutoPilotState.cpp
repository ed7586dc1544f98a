#include "game/hero/AutoPilotState.h"

#include "game/core/GameplayManager.h"
#include "game/hero/AutoPilot.h"

AutoPilotState::AutoPilotState(hero::AutoPilot& owner, ::Hero& hero)
    : ActorState(static_cast<IStateMachine&>(owner)), AutoPilot(owner), Hero(hero) {}

void AutoPilotState::AutoGuideEvent(engine::Entity& target) {
    if (!GameplayManager::Inst || GameplayManager::Inst->Failed()) return;
    if (target.Name() == "Finish") {
        AutoPilot.AutoDashingToMenu.Start();
        return;
    }
    AutoPilot.AutoDashTo(target.Position());
}
