#include "game/world/Level.h"

#include <algorithm>

#include "engine/core/Math.h"
#include "game/core/GameplayManager.h"

int Level::EnemyHealth() const {
    if (GameplayManager::Inst && GameplayManager::Inst->TutorialMode) return 1;
    return 7 * Current + 20;
}

int Level::EnemyKunaiSpeed() const { return std::min(3 * Current / 2 + 30, 100); }

float Level::EnemyAttackDelay() const {
    return engine::Lerp(0.5f, 0.0f, engine::Clamp01(static_cast<float>(Current) / 30));
}
