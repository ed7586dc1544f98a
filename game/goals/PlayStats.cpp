#include "game/goals/PlayStats.h"

#include "game/enemy/Enemy.h"

namespace goals {

void PlayStats::Listen() {
    damaged = enemy::Enemy::OnAnyDamaged().SubscribeScoped([this](enemy::Enemy&) { ++Hits; });
    killed = enemy::Enemy::OnAnyKilled().SubscribeScoped([this](enemy::Enemy&) { ++Kills; });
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
