#include "game/enemy/EnemyState.h"

#include <limits>

#include "engine/audio/AudioBus.h"
#include "engine/core/Time.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/HealthBar.h"

namespace enemy {

EnemyState::EnemyState(enemy::Enemy& owner) : ActorState(owner), Enemy(owner) {}

void EnemyState::HeroDetectedEvent(IActor*) {
    Enemy.Attacking->Start();
}

void EnemyState::HeroDepartedEvent(IActor*) {
    Enemy.Waiting->Start();
}

bool EnemyState::TakeDamageEvent(DamageType type, float damage) {
    const float now = engine::Time::Now();
    // Several dash, tornado or firefly blows landing in one frame count once; a dive, a kunai
    // or a bomb always counts.
    const bool alwaysCounts = type == DamageType::Dive || type == DamageType::Projectile;
    if (!alwaysCounts && lastHitTime == now) return false;
    lastHitTime = now;
    if (Enemy.HealthBar) {
        Enemy.HealthBar->Reduce(HealthTaken(damage));
        if (!Enemy.HealthBar->HasHealthLeft()) Enemy.Dying->Start();
    }
    return true;
}

void EnemyState::FrameAudio(const std::string& audio) {
    engine::AudioBus::Post(audio, Enemy.EntityPtr());
}

int EnemyState::HealthTaken(float amount) {
    if (!(amount >= 1)) return 0;  // also a NaN
    constexpr float Largest = static_cast<float>(std::numeric_limits<int>::max());
    if (amount >= Largest) return std::numeric_limits<int>::max();
    return static_cast<int>(amount);
}

}  // namespace enemy
