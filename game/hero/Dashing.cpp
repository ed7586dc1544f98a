#include "game/hero/Dashing.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBus.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Random.h"
#include "engine/render/TrailRenderer.h"
#include "game/audio/BlockedDash.h"
#include "game/audio/KillingDash.h"
#include "game/combat/AttackPause.h"
#include "game/combat/DamageSing.h"
#include "game/combat/RayBlaster.h"
#include "game/core/Layers.h"
#include "game/core/PauseClock.h"
#include "game/enemy/EnemyActor.h"
#include "game/fireflies/FirefliesController.h"
#include "game/hero/Hero.h"
#include "game/powerups/Powerup.h"
#include "game/skills/Skills.h"
#include "game/util/ComponentHelper.h"

namespace hero {

namespace {
// The lunge covers most of the way at once: 79 % after 1 % of the time, 97 % after half.
constexpr float LungeExponent = 0.05f;
constexpr float DamageMoment = 0.1f;
constexpr float StrikeFalloff = 0.25f;
constexpr float ShieldStopFraction = 0.4f;
/// Real seconds the world holds still when the last dash is spent with a finisher to come.
constexpr float FinisherPause = 0.3f;
constexpr engine::Color StrikeRay{1, 1, 1, 1};
constexpr engine::Color LinkRay{1, 0.92f, 0.016f, 1};

EnemyActor* EnemyOn(engine::Collider* collider) {
    return collider ? Zindles::ComponentHelper::GetComponentInParentOrSelf<EnemyActor>(*collider)
                    : nullptr;
}
}  // namespace

Dashing::Dashing(::Hero& owner) : HeroState(owner) {
    targetEnemiesAndCollider.reserve(MaxHits);
    linkPoints.reserve(8);
    linkVictims.reserve(MaxHits * 4);
}

void Dashing::OnEnter() {
    damageIssued = false;
    targetEnemiesAndCollider.clear();
    ::HealthAndDashes& hd = *Hero.HealthAndDashes;
    if (hd.IsFirstDash()) groundPoint = Hero.BodyPosition();
    engine::Vec2 target = hd.DashToFirstTarget();
    Hero.FaceToward(target);
    dashingAngle = Hero.Rb->Rotation() + (Hero.FacingRight() ? 0.0f : 180.0f);

    const engine::Vec2 from = Hero.BodyPosition();
    if (StrikeThrough(target)) {
        Hero.Play("DashAttack");
        engine::AudioBus::Post("kova_dash_pierce", Hero.EntityPtr());
        RayBlaster::Create(from, target, StrikeRay, 0.25f, 1);
    } else if (isBlocked) {
        Hero.Play("DashAttack");
        engine::AudioBus::Post("shield_block_kova", Hero.EntityPtr());
        if (BlockedDash::Inst) BlockedDash::Inst->Play();
    } else {
        Hero.Play("Dash");
        engine::AudioBus::Post("kova_dash_empty", Hero.EntityPtr());
    }

    Hero.Rb->SetVelocity({0, 0});
    if (Hero.Trail) Hero.Trail->Clear();
    Hero.ShowTrail(true);
    Hero.SetColliderTrigger(true);  // the hero passes through everything while dashing
    startingPoint = Hero.BodyPosition();
    Hero.DashTarget = target;
    dashThrottle.Reset();
    // The lunge shows in the frame the hold is recognised.
    PlaceOnLunge();
}

void Dashing::PlaceOnLunge() {
    // Placed at once, so the frame that works out a point of the lunge also shows it; a
    // physics move would only show a frame later. While time stands still the move waits for
    // the world to run again, as every other body does.
    if (engine::Time::Scale() > 0)
        Hero.Rb->SetPosition(LungePoint());
    else
        Hero.Rb->MovePosition(LungePoint());
}

engine::Vec2 Dashing::LungePoint() const {
    // Each frame places the hero where the lunge stands at the end of that frame, one frame on
    // from the throttle's reading; the throttle alone keeps the dash's moments (damage, end).
    const float done =
        dashThrottle.DonePercent() + PauseClock::Delta() / dashThrottle.Interval;
    const float t = std::min(1.0f, engine::PortableMath::Pow(std::max(done, 0.0f), LungeExponent));
    return engine::Vec2::Lerp(startingPoint, Hero.DashTarget, t);
}

bool Dashing::StrikeThrough(engine::Vec2& target) {
    const engine::Vec2 origin = Hero.BodyPosition();
    const engine::Vec2 toTarget = target - origin;
    const float distance = toTarget.Length();
    const engine::Vec2 unit = toTarget.Normalized();
    isBlocked = false;
    if (distance <= 0) return false;

    using engine::Physics;
    const engine::LayerMask mask = Layer::MaskOf(Layer::Shield, Layer::Enemy, Layer::Powerup);
    const int n = Physics::RayCastAll(origin, unit, distance, mask, hits, true);
    for (int i = 0; i < n; ++i) {
        engine::Collider* c = hits[i].collider;
        const int layer = c->GetEntity().Layer();
        if (layer == Layer::Powerup) {  // a pickup on the line is taken as the dash strikes
            if (auto* p = c->GetEntity().GetComponentInParent<Powerup>())
                p->HandleDelayedActivation(0.1f);
            continue;
        }
        EnemyActor* enemy = EnemyOn(c);
        if (!enemy) continue;
        auto seen = std::find_if(targetEnemiesAndCollider.begin(), targetEnemiesAndCollider.end(),
                                 [enemy](const auto& p) { return p.first.Get() == enemy; });
        if (seen != targetEnemiesAndCollider.end()) continue;
        if (layer == Layer::Enemy) targetEnemiesAndCollider.emplace_back(enemy, c);
        if (layer == Layer::Shield && !Hero.Piercer) {
            target = hits[i].point - unit * (Hero.ColliderSize.x * ShieldStopFraction);
            isBlocked = true;
            break;
        }
    }
    return !targetEnemiesAndCollider.empty();
}

void Dashing::OnUpdate() {
    const float done = dashThrottle.DonePercent();
    PlaceOnLunge();

    ::HealthAndDashes& hd = *Hero.HealthAndDashes;
    if (!damageIssued && done > DamageMoment) {
        damageIssued = true;
        DealDashDamage();
        if (!hd.CanDash()) {
            if (Skills::FireflyLink.Enabled()) DealFireflyLinkDamage();
            if (Skills::Tornado.Enabled() || Skills::Dive.Enabled()) Finisher();
        }
        return;
    }
    if (!ReadyToRoll()) return;
    if (Hero.Flyer && !hd.CanDash()) hd.Reset(false);
    if (hd.PendingDash()) {
        Start();  // the next dash of the chain
        return;
    }
    if (dashThrottle.IsReady()) Hero.StartMoving();
}

void Dashing::DealDashDamage() {
    if (targetEnemiesAndCollider.empty()) return;
    const float slant = Hero.FacingRight() ? 45.0f : -45.0f;
    for (std::size_t i = 0; i < targetEnemiesAndCollider.size(); ++i) {
        // Each one further along the line takes less, whether or not those before it remain.
        const float m = 1 - StrikeFalloff * static_cast<float>(i);
        EnemyActor* enemy = targetEnemiesAndCollider[i].first.Get();
        engine::Collider* collider = targetEnemiesAndCollider[i].second.Get();
        if (!enemy || !collider) continue;  // went back to the pool since the lunge began
        const float r = static_cast<float>(engine::Random::Range(-10, 10));
        DamageSing::Create(collider->WorldBounds().Center(), dashingAngle + r + slant, 2 * m,
                           0.25f);
        const DamageSpot spot =
            collider->GetEntity().Name() == "Head" ? DamageSpot::Head : DamageSpot::Body;
        enemy->TakeDamage(m * ::Hero::Damage::Dash, DamageType::Dash, spot);
    }
    if (KillingDash::Inst) KillingDash::Inst->Play();
}

void Dashing::DealFireflyLinkDamage() {
    linkPoints.clear();
    Hero.HealthAndDashes->FireflyLocations(linkPoints);
    linkPoints.push_back(engine::Vec3(groundPoint));
    linkVictims.clear();
    const engine::LayerMask enemies = Layer::MaskOf(Layer::Enemy);
    for (std::size_t i = 0; i + 1 < linkPoints.size(); ++i) {
        const engine::Vec2 a = linkPoints[i].xy(), b = linkPoints[i + 1].xy();
        RayBlaster::Create(a, b, LinkRay, 1, 1);
        const float d = engine::Vec2::Distance(a, b);
        if (d <= 0) continue;
        const int n = engine::Physics::RayCastAll(a, (b - a).Normalized(), d, enemies, hits, true);
        for (int k = 0; k < n; ++k) {
            EnemyActor* enemy = EnemyOn(hits[k].collider);
            if (enemy &&
                std::find(linkVictims.begin(), linkVictims.end(), enemy) == linkVictims.end())
                linkVictims.push_back(enemy);
        }
    }
    for (EnemyActor* enemy : linkVictims) {
        const float angle = static_cast<float>(engine::Random::Range(35, 55));
        DamageSing::Create(enemy->GetEntity().Position().xy(), angle, 3, 0.25f);
        enemy->TakeDamage(::Hero::Damage::FireflyLink, DamageType::FireflyLink,
                          DamageSpot::Overall);
    }
    linkVictims.clear();
    engine::AudioBus::Post("kova_firelink", Hero.EntityPtr());
}

void Dashing::Finisher() {
    if (AttackPause::Inst) AttackPause::Inst->SlowTime(FinisherPause);
    Hero.EnableEnergyIndicators(true);
    engine::AudioBus::Post("kova_finisher_ready", Hero.EntityPtr());
}

void Dashing::OnExit() {
    Hero.SetColliderTrigger(false);
    Hero.ShowTrail(false);
}

bool Dashing::TakeDamageEvent(DamageType type, float damage) {
    if (!ReadyToGetHit()) return false;
    return HeroState::TakeDamageEvent(type, damage);
}

}  // namespace hero
