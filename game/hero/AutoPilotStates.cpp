/*
 * Moves the hero between plays without input. After a win the pose gives way to a run; a guide met
 * on that run turns it into a dash, which returns to the run on arrival, while a guide named
 * "Finish" starts the dash home. After a death the hero is pushed back, fades out and then dashes
 * home unseen. Both routes end in Waiting, which restores the fade. The dashes steer by
 * Hero.DashTarget, so it has to be set before the first update.
 */
#include "game/hero/AutoPilotStates.h"

#include <cmath>

#include "engine/audio/AudioBus.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/anim/Extensions.h"
#include "game/anim/Fade.h"
#include "game/core/GameplayManager.h"
#include "game/hero/AutoPilot.h"
#include "game/hero/Hero.h"
#include "game/world/PlatformConnector.h"
#include "game/world/StartingGround.h"

namespace autopilot {

namespace {
constexpr float WinDrag = 10;
constexpr float AutoRunSpeed = 30;
constexpr float DeathPush = 12000;
constexpr float ArrivedDistance = 0.5f;

bool Won() { return GameplayManager::Inst && GameplayManager::Inst->Succeeded; }

// With no platform chain, home is where the hero already stands, so the dash home has no distance
// to cover.
engine::Vec3 HomePosition(const ::Hero& hero) {
    PlatformConnector* chain = PlatformConnector::Inst;
    if (chain && chain->InitialPlatform) return chain->InitialPlatform->StartingPosition();
    return hero.GetEntity().Position();
}
}  // namespace

// ---- waiting -------------------------------------------------------------------------------

void Waiting::OnEnter() {
    Hero.Play("Wait");
    Hero.ResetPhysics();
    Hero.FaceForward();
    if (Hero.Alpha() < 1)  // faded out on the way home: come back into view
        Zindles::Extensions::SequenceActions(Hero, {1.0f, Zindles::Fade::To(1, 0.5f)});
}

// A zero-length fade gives full opacity even when the state is left halfway through the fade-in.
void Waiting::OnExit() { Zindles::Extensions::StartAction(Hero, Zindles::Fade::To(1, 0)); }

// ---- winning -------------------------------------------------------------------------------

void Winning::OnEnter() {
    Hero.Play("Win");
    originalDrag = Hero.Rb->Drag();
    Hero.Rb->SetDrag(WinDrag);
    Hero.StandUpright();
    Hero.HealthAndDashes->MissionComplete();
    engine::AudioBus::Post("ui_levelup", Hero.EntityPtr());
}

void Winning::OnUpdate() {
    if (Hero.AnimationDone()) AutoPilot.AutoRunning.Start();
}

// Pairs with the drag saved on entry; without it the hero would keep the heavy victory drag.
void Winning::OnExit() { Hero.Rb->SetDrag(originalDrag); }

// ---- dying ---------------------------------------------------------------------------------

void Dying::OnEnter() {
    Hero.Play("Dead");
    Hero.ResetPhysics();
    const engine::Vec2 push = Hero.FacingRight() ? engine::Vec2{-1, 0.5f} : engine::Vec2{1, 0.5f};
    // Backwards and slightly up; scaling by mass gives light and heavy bodies the same
    // acceleration.
    Hero.Rb->AddForce(push * (DeathPush * Hero.Rb->Mass() * engine::Time::Delta()));
    hero::AutoPilot& pilot = AutoPilot;
    Zindles::Extensions::SequenceActions(
        Hero, {1.0f, Zindles::Fade::To(0, 1), [&pilot] { pilot.AutoDashingToMenu.Start(); }});
}

// ---- running along the course --------------------------------------------------------------

void AutoRunning::OnEnter() {
    Hero.Play("Run");
    Hero.FaceForward();
    Hero.HealthAndDashes->Reset(true);
    Hero.DodgeAttempts.Reset();
    Hero.AdjustFooting();
}

void AutoRunning::OnUpdate() { hero::Running::Run(Hero, AutoRunSpeed); }

// ---- dashing -------------------------------------------------------------------------------

AutoDashing::AutoDashing(hero::AutoPilot& owner, ::Hero& hero, float dashSpeed)
    : AutoPilotState(owner, hero), dashThrottle(dashSpeed) {}

void AutoDashing::OnEnter() {
    if (Won()) engine::AudioBus::Post("kova_dash_empty", Hero.EntityPtr());
    Hero.Play("Dash");
    Hero.ResetPhysics();
    dashStart = Hero.BodyPosition();
    Hero.SetColliderTrigger(true);
    if (Hero.Trail) Hero.Trail->Clear();
    Hero.ShowTrail(Won());
    dashThrottle.Reset();
}

void AutoDashing::OnUpdate() {
    // The fourth root makes the dash start fast and settle gently: at 6.25 % of the time t is
    // already 0.5. The clamps keep a negative reading out of the root and stop t passing the
    // target.
    const float t = std::min(1.0f, engine::PortableMath::Pow(std::max(dashThrottle.DonePercent(), 0.0f), 0.25f));
    Hero.Rb->MovePosition(engine::Vec2::Lerp(dashStart, Hero.DashTarget, t));
    if (dashThrottle.IsReady(false)) DashFinished();
}

// Elapsed time alone does not end the dash: the body must also be within ArrivedDistance of the
// target, otherwise the state stays.
void AutoDashing::DashFinished() {
    const engine::Vec3 p = Hero.GetEntity().Position();
    if (engine::Vec2::Distance({p.x, p.y}, Hero.DashTarget) < ArrivedDistance)
        AutoPilot.AutoRunning.Start();
}

void AutoDashing::OnExit() {
    Hero.SetColliderTrigger(false);
    Hero.ShowTrail(false);
}

void AutoDashingToMenu::OnEnter() {
    Hero.DashTarget = HomePosition(Hero).xy();
    AutoDashing::OnEnter();
}

void AutoDashingToMenu::DashFinished() {
    // Only height counts here, with home looked up afresh: for a home at y = 3 the hero may wait
    // from 2.5 upwards, whatever its x.
    if (Hero.GetEntity().Position().y >= HomePosition(Hero).y - ArrivedDistance)
        AutoPilot.Waiting.Start();
}

}  // namespace autopilot
