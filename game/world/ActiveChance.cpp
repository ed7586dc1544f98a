/*
 * Keeps the entity only if a single draw falls strictly below Chance.
 */
#include "game/world/ActiveChance.h"

#include "engine/core/Entity.h"
#include "engine/platform/Random.h"

void ActiveChance::Start() {
    if (!(engine::Random::Value() < Chance)) GetEntity().SetActive(false);
}
