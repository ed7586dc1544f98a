#include "game/camera/CamShake.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/platform/Random.h"
#include "game/enemy/Enemy.h"
#include "game/hero/Hero.h"
#include "game/settings/Settings.h"

namespace {
// Tries at a point inside the sphere before settling for one squeezed into it; each try
// succeeds about half the time, so the fallback is all but never taken.
constexpr int SphereTries = 16;
}  // namespace

void CamShake::OnEnable() {
    if (!shaker.Running()) shaker = StartRoutine(Shake());
}

void CamShake::Start() {
    subscriptions.push_back(enemy::Enemy::OnAnyDamaged().SubscribeScoped(
        [this](enemy::Enemy& struck) { OnEnemyDamaged(struck.DamagedBy); }));
    Hero* hero = Hero::Inst;
    if (hero == nullptr) {
        engine::Log::Error("CamShake: no hero to shake for");
        return;
    }
    for (engine::Event<>* event : {&hero->GettingHit.Event, &hero->AutoPilot.Dying.Event})
        subscriptions.push_back(event->SubscribeScoped([this] { OnHeroHit(); }));
}

void CamShake::OnDisable() {
    // A jolt the routine had not taken back yet must not stay on the camera.
    StopRoutine(shaker);
    TakeBackJolt();
}

void CamShake::OnDestroy() {
    subscriptions.clear();
    MonoSingleton::OnDestroy();
}

void CamShake::OnHeroHit() {
    shakeTime.Reset(LongShakeStart);
}

void CamShake::OnEnemyDamaged(DamageType damagedBy) {
    shakeTime.Reset(damagedBy == DamageType::FireflyLink ? LongShakeStart : 0);
}

engine::Routine CamShake::Shake() {
    while (true) {
        Jolt();
        co_await engine::WaitRealSeconds(JoltTime);
        TakeBackJolt();
        if (!Shaking()) co_await engine::FrameWhen<&CamShake::Shaking>(this);
    }
}

void CamShake::Jolt() {
    // Reduced shake draws the same random jolt, only smaller: the seeded course stays the same.
    jolt = RandomInUnitSphere() * (Magnitude * Settings::ShakeScale());
    GetEntity().SetPosition(GetEntity().Position() + jolt);
}

void CamShake::TakeBackJolt() {
    if (jolt == engine::Vec3{}) return;
    GetEntity().SetPosition(GetEntity().Position() - jolt);
    jolt = {};
}

engine::Vec3 CamShake::RandomInUnitSphere() const {
    engine::Vec3 p;
    for (int i = 0; i < SphereTries; ++i) {
        p = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
             engine::Random::Range(-1.0f, 1.0f)};
        if (p.SqrLength() <= 1) return p;
    }
    return p.Normalized();
}
