/*
 * Either way a bomb ends, by striking or by being deflected, it takes a pooled blast, configures
 * and runs it, then puts itself away.
 */
#include "game/combat/Bomb.h"

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "game/combat/BombBlaster.h"

Bomb::Bomb() : blastTargets(1) {
    blastTargets[0].reserve(8);
}

void Bomb::Deflect(bool) {
    Explode();
}

void Bomb::InflictDamage(engine::Collider&) {
    Explode();
}

void Bomb::Explode() {
    blastTargets[0].assign(TargetTag);
    const engine::Vec2 at = GetEntity().Position().xy();
    // Without a blast nothing is damaged, but the bomb still sounds and is disabled.
    if (BombBlaster* blast =
            BombBlaster::Create(at, CalculatedDamage(), DamageType::Projectile, blastTargets)) {
        blast->SetRadius(BlastRadius)->SetBlastStrength(BlastStrength)->SetColor(BlastColor);
        blast->Execute(BlastRampUp, BlastFadeAway);
    }
    engine::AudioBus::Post("bomb_explode", EntityPtr());
    Disable();
}
