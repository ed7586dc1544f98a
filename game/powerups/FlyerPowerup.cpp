#include "game/powerups/FlyerPowerup.h"

#include "game/hero/Hero.h"
#include "game/powerups/PowerupIndicator.h"
#include "game/skills/Skills.h"

bool FlyerPowerup::IsAvailable() const {
    return Skills::FlyerBuff.Enabled();
}

void FlyerPowerup::Activate() {
    Hero* hero = Hero::Inst;
    if (!hero) return;
    // The indicator comes first: a running flyer buff ends, then the flag is set again.
    if (PowerupIndicator* indicator = MakeIndicator(TypeName, [] {
            if (Hero::Inst) Hero::Inst->Flyer = false;
        }))
        indicator->ExecuteUponState(&hero->Dashing);
    hero->Flyer = true;
}
