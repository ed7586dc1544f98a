#include "game/combat/Cage.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/anim/Extensions.h"
#include "game/core/Throttle.h"
#include "game/fireflies/Firefly.h"
#include "game/fireflies/LightMarker.h"
#include "game/hero/Hero.h"

namespace {
/// The rattle's pace: its phase runs this many times faster than the clock.
constexpr float ShakePace = 10;
constexpr float ShakeSwing = 2;

/// Goes from 0 up to length and back as t grows.
float PingPong(float t, float length) {
    const float period = 2 * length;
    const float wrapped = t - std::floor(t / period) * period;
    return length - std::fabs(wrapped - length);
}

/// Hands the freed firefly to the hero as one more life, if both are still there.
void JoinSwarm(const engine::Handle<Firefly>& fly) {
    Hero* hero = Hero::Inst;
    if (!fly || !hero || !hero->HealthAndDashes) return;
    hero->HealthAndDashes->AddLife(fly.Get());
}
}  // namespace

void Cage::Awake() {
    engine::Entity& e = GetEntity();
    col = e.GetComponentInChildren<engine::Collider>(true);
    rb = e.GetComponent<engine::Rigidbody>();
    sr = e.GetComponent<engine::SpriteRenderer>();
    marker = e.GetComponentInChildren<LightMarker>(true);
}

void Cage::OnEnable() {
    rescued = false;
    Firefly* fly = Firefly::Create(EntityPtr());
    firefly = fly;
    if (fly) {
        const engine::Entity* glow = marker ? marker->EntityPtr() : EntityPtr();
        fly->GetEntity().SetPosition(glow->Position());
        fly->MoveToTarget(glow->Position(), 1);  // speed 1: it sits on the marker, hovering
        if (fly->Sr && sr) fly->Sr->SortingOrder = sr->SortingOrder - 1;  // behind the bars
    }
    if (col) col->SetEnabled(true);
    Turn(0);
}

void Cage::OnDisable() {
    // Unopened, the cage takes its captive with it; a freed one flies on with the swarm.
    if (!rescued)
        if (Firefly* fly = firefly.Get()) fly->Retire();
    firefly.Reset();
}

bool Cage::TakeDamage(float, DamageType, DamageSpot) {
    // Struck twice in one frame, or again later: it is open already.
    if (rescued) return true;
    rescued = true;
    if (col) col->SetEnabled(false);
    StartRoutine(Shake());
    if (Firefly* fly = firefly.Get()) Free(*fly);
    if (marker) marker->Activate(FlareSeconds);
    return true;
}

void Cage::Free(Firefly& fly) {
    fly.GetEntity().SetParent(nullptr);
    if (fly.Sr && sr) fly.Sr->SortingOrder = sr->SortingOrder + 1;  // out in front of the bars
    fly.MoveToTarget(fly.GetEntity().Position() + engine::Vec3{0, FreedRise, 0}, FreedDrift);
    const engine::Handle<Firefly> freed = &fly;
    Zindles::Extensions::SequenceActions(fly, {JoinDelay, [freed] { JoinSwarm(freed); }});
}

engine::Routine Cage::Shake() {
    Zindles::Throttle clock(ShakeSeconds, Zindles::Throttle::Type::Unscaled);
    clock.Reset();
    while (!clock.IsReady(false)) {
        const float swing = ShakeStartDegrees - ShakeFadeDegrees * clock.DonePercent();
        Turn(swing * (PingPong(ShakePace * clock.Elapsed(), ShakeSwing) - 1));
        co_await engine::EndOfFrame{};
    }
    Turn(0);
}

void Cage::Turn(float degrees) {
    if (rb)
        rb->MoveRotation(degrees);
    else
        GetEntity().SetRotation(degrees);
}
