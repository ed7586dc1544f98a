/*
 * Sets the hero's SprayAndPray flag and refills the throws; the indicator's ending event clears
 * the flag again.
 */
#include "game/powerups/SprayPowerup.h"

#include "game/hero/Hero.h"
#include "game/powerups/PowerupIndicator.h"
#include "game/skills/Skills.h"

bool SprayPowerup::IsAvailable() const {
    return Skills::SprayBuff.Enabled();
}

void SprayPowerup::Activate() {
    Hero* hero = Hero::Inst;
    if (!hero) return;
    if (PowerupIndicator* indicator = MakeIndicator(TypeName, [] {
            if (Hero::Inst) Hero::Inst->SprayAndPray = false;
        }))
        indicator->ExecuteUponState(&hero->Throwing);
    // Set after MakeIndicator, because the ending of an earlier spray clears this same flag.
    hero->SprayAndPray = true;
    // The hand is full at once, before the buff's time starts.
    hero->ThrowingAttempts.Reset(0);
}
