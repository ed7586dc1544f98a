#include "game/enemy/Slashing.h"

#include "engine/core/Log.h"
#include "game/core/IActor.h"
#include "game/enemy/AggroDetection.h"
#include "game/enemy/Enemy.h"

namespace enemy {

void Slashing::OnEnter() {
    Enemy.Play("Slash");
}

void Slashing::OnExit() {
    // An attack cut short before "stop" puts the blade away too.
    bladeOut = false;
}

void Slashing::Listen() {
    // Listening for the enemy's whole life: a swing costs no new subscription.
    AggroDetection* range = Enemy.Detection;
    if (range && !entering.Active())
        entering = range->Enter.SubscribeScoped([this](IActor& a) {
            if (bladeOut) InflictDamage(a);
        });
}

void Slashing::FrameAction(const std::string& arg) {
    AggroDetection* range = Enemy.Detection;
    if (arg == "start") {
        if (!range) return;
        // Read afresh each time: a blow that ends the play may take this enemy's platform, and
        // the range with it, away mid-swing.
        for (std::size_t i = 0; i < range->InRangeCount(); ++i)
            if (IActor* actor = range->InRangeAt(i)) InflictDamage(*actor);
        Listen();  // the owner has done so already unless its range came later
        bladeOut = true;
    } else if (arg == "stop") {
        bladeOut = false;
    } else {
        engine::Log::Error("Slashing: the slash animation says \"", arg,
                           "\"; only \"start\" and \"stop\" are understood");
    }
}

void Slashing::InflictDamage(IActor& hero) {
    hero.TakeDamage(enemy::Enemy::Damage, DamageType::Tornado, DamageSpot::Overall);
}

}  // namespace enemy
