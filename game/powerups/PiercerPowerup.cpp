/*
 * Raises the hero's Piercer flag and hands the indicator the call that lowers it.
 */
#include "game/powerups/PiercerPowerup.h"

#include "game/hero/Hero.h"
#include "game/powerups/PowerupIndicator.h"
#include "game/skills/Skills.h"

bool PiercerPowerup::IsAvailable() const {
    return Skills::PiercerBuff.Enabled();
}

void PiercerPowerup::Activate() {
    Hero* hero = Hero::Inst;
    if (!hero) return;
    if (PowerupIndicator* indicator = MakeIndicator(TypeName, [] {
            if (Hero::Inst) Hero::Inst->Piercer = false;
        }))
        indicator->ExecuteUponState(&hero->Dashing);
    // Set last, since the ending of a buff already running would clear it.
    hero->Piercer = true;
}
