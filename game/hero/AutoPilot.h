/*
 * Owns its sub-states as members and keeps a plain pointer to the current one, so switching
 * allocates nothing and the sub-states live as long as the autopilot. Updates and guide events go
 * on to the current sub-state, while damage, dash, throw, dodge, tornado and dive events stop here
 * without effect.
 */
#pragma once
// AutoPilot: the hero state that drives the hero outside play, itself a machine of sub-states.
#include "game/core/IStateMachine.h"
#include "game/hero/AutoPilotStates.h"
#include "game/hero/HeroState.h"

namespace hero {

class AutoPilot : public HeroState, public IStateMachine {
public:
    explicit AutoPilot(::Hero& owner);
    const char* Name() const override { return "AutoPilot"; }

    autopilot::AutoDashing AutoDashing;
    autopilot::AutoDashingToMenu AutoDashingToMenu;
    autopilot::AutoRunning AutoRunning;
    autopilot::Dying Dying;
    // A plain AutoPilotState, started by OnExit in place of the sub-state that was current.
    AutoPilotState Noop;
    autopilot::Waiting Waiting;
    autopilot::Winning Winning;

    ActorState* GetState() const override { return state; }
    // The cast is unchecked, so s must be null or point to an AutoPilotState.
    void SetState(ActorState* s) override { state = static_cast<AutoPilotState*>(s); }
    AutoPilotState* Current() const { return state; }

    /// Dash the hero to the target, then run on.
    void AutoDashTo(engine::Vec3 target);

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    void GuideEvent(engine::Entity& target) override;
    bool TakeDamageEvent(DamageType, float) override { return false; }
    void DashEvent(engine::Vec2) override {}
    void ThrowEvent(engine::Vec2) override {}
    void DodgeEvent(engine::Vec2, engine::Vec2) override {}
    void TornadoEvent(engine::Vec2, engine::Vec2) override {}
    void DiveEvent(engine::Vec2) override {}

private:
    // Null until the first OnEnter, which takes that as its sign to start Waiting.
    AutoPilotState* state = nullptr;
};

}  // namespace hero
