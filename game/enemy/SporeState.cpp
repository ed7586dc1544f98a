/*
 * Ties a state to its spore and answers a hit by starting GettingHit.
 */
#include "game/enemy/SporeState.h"

#include "game/enemy/EnemySpore.h"

namespace enemy {

SporeState::SporeState(enemy::EnemySpore& owner) : ActorState(owner), Spore(owner) {}

void SporeState::HitEvent() {
    Spore.GettingHit->Start();
}

}  // namespace enemy
