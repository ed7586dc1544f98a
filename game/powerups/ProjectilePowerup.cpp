#include "game/powerups/ProjectilePowerup.h"

#include "game/hero/Hero.h"
#include "game/powerups/PowerupIndicator.h"

bool ProjectilePowerup::IsAvailable() const {
    return true;
}

void ProjectilePowerup::Activate() {
    Hero* hero = Hero::Inst;
    if (!hero) return;
    // Ending goes back to the hero's own kunai, never to an earlier buff's projectile.
    if (PowerupIndicator* indicator = MakeIndicator(TypeName, [] {
            if (Hero* h = Hero::Inst) h->ChangeProjectile(h->DefaultProjectile);
        }))
        indicator->ExecuteUponState(&hero->Throwing);
    hero->ChangeProjectile(Projectile ? Projectile : hero->DefaultProjectile);
}
