#include "game/combat/Ghost.h"

void Ghost::HitTarget(engine::Collider& other) {
    // No put-away: it flies on to the next one.
    InflictDamage(other);
}
