/*
 * States share one hero and hand over to each other through the owning autopilot. Waiting,
 * Winning, Dying and the dash home ignore guides, so a guide touched then cannot divert them;
 * AutoRunning and AutoDashing keep the inherited handling. AutoDashingToMenu reuses the movement
 * of AutoDashing and changes only the target and the arrival test.
 */
#pragma once
// The autopilot's sub-states: waiting at the start, the victory pose and run, the death
// reaction and the dashes back home.
#include "game/core/Throttle.h"
#include "game/hero/AutoPilotState.h"

namespace autopilot {

class Waiting : public AutoPilotState {
public:
    using AutoPilotState::AutoPilotState;
    const char* Name() const override { return "Waiting"; }
    void OnEnter() override;
    void OnExit() override;
    void AutoGuideEvent(engine::Entity&) override {}
};

class Winning : public AutoPilotState {
public:
    using AutoPilotState::AutoPilotState;
    const char* Name() const override { return "Winning"; }
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    void AutoGuideEvent(engine::Entity&) override {}

private:
    // Valid only between OnEnter and OnExit, which puts it back on the body.
    float originalDrag = 0;
};

class Dying : public AutoPilotState {
public:
    using AutoPilotState::AutoPilotState;
    const char* Name() const override { return "Dying"; }
    void OnEnter() override;
    void AutoGuideEvent(engine::Entity&) override {}
};

class AutoRunning : public AutoPilotState {
public:
    using AutoPilotState::AutoPilotState;
    const char* Name() const override { return "AutoRunning"; }
    void OnEnter() override;
    void OnUpdate() override;
};

class AutoDashing : public AutoPilotState {
public:
    // Despite its name, dashSpeed is the throttle's interval: a larger value makes a slower dash.
    AutoDashing(hero::AutoPilot& owner, ::Hero& hero, float dashSpeed = 0.2f);
    const char* Name() const override { return "AutoDashing"; }
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    // Called from OnUpdate once the throttle is ready; an override decides whether the hero has
    // arrived and which state follows.
    virtual void DashFinished();

protected:
    engine::Vec2 dashStart;
    Zindles::Throttle dashThrottle;
};

class AutoDashingToMenu : public AutoDashing {
public:
    using AutoDashing::AutoDashing;
    const char* Name() const override { return "AutoDashingToMenu"; }
    void OnEnter() override;
    void DashFinished() override;
    void AutoGuideEvent(engine::Entity&) override {}
};

}  // namespace autopilot
