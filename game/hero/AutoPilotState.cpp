#include "game/hero/AutoPilotState.h"

#include "game/core/GameplayManager.h"
#include "engine/core/Entity.h"
#include "game/hero/AutoPilot.h"
#include "game/hero/Hero.h"

AutoPilotState::AutoPilotState(hero::AutoPilot& owner, ::Hero& hero)
    : ActorState(static_cast<IStateMachine&>(owner)), AutoPilot(owner), Hero(hero) {}

void AutoPilotState::AutoGuideEvent(engine::Entity& target) {
    if (!GameplayManager::Inst || GameplayManager::Inst->Failed()) return;
    if (target.Name() == "Finish") {
        AutoPilot.AutoDashingToMenu.Start();
        return;
    }
    // Turning the hero's box into a trigger for the dash makes the guide it stands in report
    // it again: starting the same dash over would hold it there, sinking, for ever.
    const bool sameDash = AutoPilot.Current() == &AutoPilot.AutoDashing &&
                          engine::Vec2::Distance(Hero.DashTarget, target.Position().xy()) < 1e-3f;
    if (!sameDash) AutoPilot.AutoDashTo(target.Position());
}
