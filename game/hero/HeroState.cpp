/*
 * Holds the default reactions of the hero's states. A command checks that the skill, supply or
 * charge it needs is there, then starts the state that carries the action out. Otherwise it is
 * dropped, except that a tornado flick on the ground becomes a jump.
 */
#include "game/hero/HeroState.h"

#include "engine/audio/AudioBus.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Footing.h"
#include "game/hero/Hero.h"
#include "game/skills/Skills.h"

HeroState::HeroState(::Hero& owner) : ActorState(owner), Hero(owner) {}

bool HeroState::TakeDamageEvent(DamageType, float) {
    // Type and amount play no part: a hit costs one life. LoseLife comes first so that IsDead()
    // sees the new count.
    Hero.HealthAndDashes->LoseLife();
    Hero.DodgeAttempts.Reset();
    engine::AudioBus::Post("kova_hurt", Hero.EntityPtr());
    if (Hero.HealthAndDashes->IsDead()) {
        if (GameplayManager::Inst) GameplayManager::Inst->EndGame(false);
    } else {
        Hero.GettingHit.Start();
    }
    return true;
}

void HeroState::DashEvent(engine::Vec2 touch) {
    if (!Hero.HealthAndDashes->CanDash()) return;
    Hero.HealthAndDashes->QueueTarget(touch);
    Hero.Dashing.Start();
}

void HeroState::ThrowEvent(engine::Vec2 touch) {
    if (!Hero.ThrowingAttempts.Available()) return;
    // Queued before Start(), because Throwing takes its target from the queue on entry.
    Hero.ThrowingAttempts.Targets.push_back(touch);
    Hero.Throwing.Start();
}

void HeroState::DodgeEvent(engine::Vec2, engine::Vec2 direction) {
    if (!Skills::Dodge.Enabled() || !Hero.DodgeAttempts.Available()) return;
    // Only x is used, so the hero turns to the flick's side without tilting.
    Hero.FaceToward(Hero.BodyPosition() + engine::Vec2{direction.x, 0});
    Hero.Dodging.Start();
}

void HeroState::TornadoEvent(engine::Vec2, engine::Vec2) {
    const bool charged = Hero.EnergyIndicator && Hero.EnergyIndicator->ActiveSelf();
    if (Skills::Tornado.Enabled() && Hero.TornadoAttempts.Available() && charged) {
        Hero.TornadoSlashing.Start();
    } else if (Hero.Footing && Hero.Footing->OnGround) {
        Hero.Jumping.Start();
    }
}

void HeroState::DiveEvent(engine::Vec2) {
    const bool charged = Hero.EnergyIndicator && Hero.EnergyIndicator->ActiveSelf();
    if (Skills::Dive.Enabled() && charged) Hero.Diving.Start();
}
