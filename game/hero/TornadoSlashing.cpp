#include "game/hero/TornadoSlashing.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/Tornado.h"
#include "game/core/DamageSpot.h"
#include "game/core/IActor.h"
#include "game/enemy/AggroDetection.h"
#include "game/hero/Hero.h"
#include "game/skills/Skills.h"

namespace hero {

namespace {
/// Room for a crowd in reach, so a tornado through one never grows the list.
constexpr std::size_t ExpectedVictims = 32;
}  // namespace

TornadoSlashing::TornadoSlashing(::Hero& owner) : HeroState(owner) {
    victims.reserve(ExpectedVictims);
}

void TornadoSlashing::OnEnter() {
    startingHeight = Hero.GetEntity().Position().y;
    risingVelocity = WindUpSpeed;
    striking = false;
    victims.clear();
    Hero.StandUpright();
    Hero.Rb->SetVelocity({0, risingVelocity});
    Hero.TornadoAttempts.Use();
    Hero.HealthAndDashes->TornadoRising(
        engine::Vec3(Hero.BodyPosition() - engine::Vec2{0, SwarmBelow}));
    if (Hero.TornadoRange) Hero.TornadoRange->SetEnabled(true);
    tornado = ::Tornado::Create(Hero.BodyPosition());
    Hero.Play("Fall");
    // With the dive as well, the charge stays for a dive after the rise.
    if (!Skills::Dive.Enabled()) Hero.EnableEnergyIndicators(false);
    if (::Tornado* wind = tornado.Get())
        windUpDone = wind->OnWrampDone.SubscribeScoped([this] { HandleTornadoStart(); });
    else
        HandleTornadoStart();  // no whirlwind to wait for
}

void TornadoSlashing::HandleTornadoStart() {
    if (striking) return;
    striking = true;
    Hero.Play("Tornado");
    risingVelocity = RiseSpeed;
    AggroDetection* reach = Hero.TornadoRange;
    if (!reach) return;
    reachEnter = reach->Enter.SubscribeScoped([this](IActor& actor) { InflictDamage(actor); });
    // Those already inside are struck now. A blow may send one back to the pool and shorten the
    // list, so it is read afresh from the start after every blow.
    for (IActor* next = NextUnstruck(*reach); next; next = NextUnstruck(*reach))
        InflictDamage(*next);
}

IActor* TornadoSlashing::NextUnstruck(const AggroDetection& reach) const {
    for (std::size_t i = 0, n = reach.InRangeCount(); i < n; ++i) {
        IActor* actor = reach.InRangeAt(i);
        if (actor && !Struck(*actor)) return actor;
    }
    return nullptr;
}

bool TornadoSlashing::Struck(IActor& actor) const {
    auto* body = dynamic_cast<engine::Component*>(&actor);
    return !body || std::find(victims.begin(), victims.end(), body) != victims.end();
}

void TornadoSlashing::InflictDamage(IActor& actor) {
    if (Struck(actor)) return;
    victims.emplace_back(dynamic_cast<engine::Component*>(&actor));
    actor.TakeDamage(::Hero::Damage::Tornado, DamageType::Tornado, DamageSpot::Overall);
}

void TornadoSlashing::OnUpdate() {
    // A whirlwind taken away before its wind-up ended must not hold the hero for ever.
    if (!striking && !tornado) HandleTornadoStart();
    if (Hero.GetEntity().Position().y - startingHeight >= TargetHeightDelta) {
        Hero.StartMoving();
        return;
    }
    engine::Rigidbody& rb = *Hero.Rb;
    rb.SetVelocity({rb.Velocity().x, risingVelocity});
}

void TornadoSlashing::OnExit() {
    reachEnter.Release();
    if (Hero.TornadoRange) Hero.TornadoRange->SetEnabled(false);
    windUpDone.Release();
    if (::Tornado* wind = tornado.Get()) wind->Finish();
    tornado.Reset();
    victims.clear();
}

}  // namespace hero
