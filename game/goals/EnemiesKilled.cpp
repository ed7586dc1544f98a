/*
 * Counts kills from the event shared by all enemies, between Start and Stop.
 */
#include "game/goals/EnemiesKilled.h"

#include "game/enemy/Enemy.h"

namespace goals {

EnemiesKilled::EnemiesKilled(std::int32_t goalCount) : AbstractGoal(goalCount) {}

std::string EnemiesKilled::Description() const {
    return "Kill " + std::to_string(GoalCount) + " enemies";
}

void EnemiesKilled::Start() {
    AbstractGoal::Start();
    // The lambda calls the virtual EnemyKilled, so a derived goal's filter runs without a
    // subscription of its own.
    killed =
        enemy::Enemy::OnAnyKilled().SubscribeScoped([this](enemy::Enemy& e) { EnemyKilled(e); });
}

void EnemiesKilled::Stop() {
    killed.Release();
    AbstractGoal::Stop();
}

void EnemiesKilled::EnemyKilled(enemy::Enemy&) {
    IncrementCount();
}

}  // namespace goals
