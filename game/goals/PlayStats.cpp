#include "game/goals/PlayStats.h"

#include "game/core/GameplayManager.h"
#include "game/enemy/Enemy.h"

namespace goals {

namespace {
/// Only what the run's fight does counts: not the enemies still standing when it ended.
bool RunUnderWay() {
    return GameplayManager::Inst && GameplayManager::Inst->GameInProgress;
}
}  // namespace

void PlayStats::Listen() {
    damaged = enemy::Enemy::OnAnyDamaged().SubscribeScoped([this](enemy::Enemy&) {
        if (RunUnderWay()) ++Hits;
    });
    killed = enemy::Enemy::OnAnyKilled().SubscribeScoped([this](enemy::Enemy&) {
        if (RunUnderWay()) ++Kills;
    });
}

void PlayStats::StopListening() {
    damaged.Release();
    killed.Release();
}

void PlayStats::Reset() {
    Hits = 0;
    Kills = 0;
}

}  // namespace goals
