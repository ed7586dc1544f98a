#include "game/hero/Diving.h"

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/combat/BombBlaster.h"
#include "game/hero/Footing.h"
#include "game/hero/Hero.h"

namespace hero {

namespace {
/// Slower than this the body has come to rest on something.
constexpr float StoppedSpeed = 0.001f;
/// Below this height the dive went into a gap: the hero falls on instead of landing.
constexpr float GapDepth = 0;
/// Nose down: aimed this far below the hero, a little to the side it faces.
constexpr engine::Vec2 NoseDown{1, -100};
}  // namespace

Diving::Diving(::Hero& owner) : HeroState(owner) {}

void Diving::OnEnter() {
    Hero.Play("DashAttack");
    if (Hero.Footing->OnGround) {
        Hero.StartMoving();  // nothing to dive into
        return;
    }
    if (Hero.Trail) Hero.Trail->Clear();
    Hero.ShowTrail(true);
    Hero.FaceToward(Hero.BodyPosition() + engine::Vec2{NoseDown.x * Hero.FacingSign(), NoseDown.y});
    landing = Hero.Footing->Enter.SubscribeScoped([this] { InflictDamage(); });
    Hero.Rb->SetVelocity({0, -DiveSpeed});
    engine::AudioBus::Post("kova_lance_start", Hero.EntityPtr());
}

void Diving::OnUpdate() {
    engine::Rigidbody& rb = *Hero.Rb;
    if (!Hero.Footing->OnGround && rb.Velocity().Length() >= StoppedSpeed) {
        if (rb.Position().y < GapDepth)
            Hero.StartMoving();
        else
            rb.SetVelocity({0, -DiveSpeed});
        return;
    }
    InflictDamage();
}

void Diving::InflictDamage() {
    if (Hero.CurrentState() != this) return;  // a landing heard after the dive was left
    const engine::Vec2 at = Hero.BodyPosition();
    const int fireflies = Hero.HealthAndDashes->FireflyCount();
    for (int i = 0; i < fireflies; ++i) {
        const float x = 1 + RingStep * static_cast<float>(i);
        BombBlaster* blast =
            BombBlaster::Create(at, ::Hero::Damage::Dive, DamageType::Dive, targetTags);
        if (!blast) break;
        blast->SetRadius(FirstRadius * x)->SetBlastStrength(FirstStrength * x)->SetColor(RingColor);
        blast->SetSprite(RingSprite);
        blast->Execute(FirstRampUp * x, FadeAway);
    }
    Hero.DivingWait.Start();
    engine::AudioBus::Post("kova_lance_end", Hero.EntityPtr());
}

void Diving::OnExit() {
    Hero.ResetPhysics();
    Hero.ShowTrail(false);
    landing.Release();
}

}  // namespace hero
