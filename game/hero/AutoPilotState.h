#pragma once
// AutoPilotState: a sub-state of the autopilot, which drives the hero between plays.
#include "engine/core/Entity.h"
#include "game/core/ActorState.h"

class Hero;
namespace hero {
class AutoPilot;
}

class AutoPilotState : public ActorState {
public:
    AutoPilotState(hero::AutoPilot& owner, ::Hero& hero);
    const char* Name() const override { return "Noop"; }
    void OnUpdate() override {}
    /// Default: follow guides only after a won play; "Finish" leads home.
    virtual void AutoGuideEvent(engine::Entity& target);

protected:
    hero::AutoPilot& AutoPilot;
    ::Hero& Hero;
};
