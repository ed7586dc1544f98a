/*
 * Picks a sub-state each time the autopilot takes over the hero, then forwards updates and guide
 * events to the current one. The first entry waits; later entries choose between winning, dying
 * and a fade followed by the dash to the menu.
 */
#include "game/hero/AutoPilot.h"

#include "game/anim/Chain.h"
#include "game/anim/Extensions.h"
#include "game/anim/Fade.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Hero.h"

namespace hero {

AutoPilot::AutoPilot(::Hero& owner)
    : HeroState(owner),
      AutoDashing(*this, owner),
      AutoDashingToMenu(*this, owner),
      AutoRunning(*this, owner),
      Dying(*this, owner),
      Noop(*this, owner),
      Waiting(*this, owner),
      Winning(*this, owner) {}

void AutoPilot::AutoDashTo(engine::Vec3 target) {
    // Set before AutoDashing starts, so the target is in place by then; its z is dropped.
    Hero.DashTarget = target.xy();
    AutoDashing.Start();
}

void AutoPilot::OnEnter() {
    if (!state) {
        state = &Waiting;
        Waiting.Start();
        return;
    }
    GameplayManager* gm = GameplayManager::Inst;
    // Tested before death, so a success with no lives left still leads to Winning.
    if (gm && gm->Succeeded) {
        Winning.Start();
        return;
    }
    if (Hero.HealthAndDashes->IsDead()) {
        Dying.Start();
        return;
    }
    // Quit or fell off with lives left: vanish at once and slip back home unseen.
    Zindles::Extensions::SequenceActions(
        Hero, {Zindles::Fade::To(0, 0), [this] { AutoDashingToMenu.Start(); }});
}

void AutoPilot::OnExit() {
    if (state) Noop.Start();
}

void AutoPilot::OnUpdate() {
    if (state) state->OnUpdate();
}

void AutoPilot::GuideEvent(engine::Entity& target) {
    if (state) state->AutoGuideEvent(target);
}

}  // namespace hero
