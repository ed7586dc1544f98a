/*
 * Holds the hero in its landing recovery until the animation ends, resetting health and dashes on
 * entry and again, with the other argument, on exit.
 */
#include "game/hero/DivingWait.h"

#include "game/hero/Hero.h"

namespace hero {

void DivingWait::OnEnter() {
    Hero.Play("DiveFinish");
    Hero.StandUpright();
    Hero.HealthAndDashes->Reset(true);
    Hero.HealthAndDashes->MissionComplete();
    Hero.EnableEnergyIndicators(false);
}

void DivingWait::OnUpdate() {
    if (Hero.AnimationDone()) {
        Hero.StartMoving();
        return;
    }
    if (footingCheck.IsReady()) Hero.AdjustFooting();
}

void DivingWait::OnExit() {
    Hero.HealthAndDashes->Reset(false);
}

}  // namespace hero
