/*
 * Plays an enemy's death as one prebuilt sequence: the body is flung or dropped, its colliders and
 * range go off, its sprites fade and it is disabled. Leaving the state restores gravity and the
 * switched parts, so the same enemy can be used again.
 */
#include "game/enemy/Dying.h"

#include "engine/core/Entity.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/anim/Fade.h"
#include "game/anim/Sequence.h"
#include "game/enemy/AggroDetection.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/FaceHero.h"
#include "game/hero/Hero.h"
#include "game/ui/OnScreenCounter.h"

namespace enemy {

Dying::Dying(enemy::Enemy& owner) : EnemyState(owner) {
    std::vector<engine::Collider*> all;
    owner.GetEntity().GetComponentsInChildren(all, true);
    for (engine::Collider* c : all)
        if (c->GetEntity().Name() != FeetName) switched.push_back(c);
    sequence = std::make_shared<Zindles::Sequence>(std::initializer_list<Zindles::MacroArg>{
        SwitchOffDelay,
        [this] { EnableFunctionalities(false); },
        Zindles::Fade::To(0, FadeTime)->Using<engine::SpriteRenderer>(),
        [this] { Enemy.Disable(); },
    });
}

Dying::~Dying() = default;

void Dying::OnEnter() {
    Enemy.Play("Die");
    if (engine::Rigidbody* rb = Enemy.Rb) {
        // Read before the overwrite, because OnExit puts this value back.
        previousGravity = rb->GravityScale();
        rb->SetGravityScale(FallingGravity);
        // A shield bearer is too heavy to be knocked away: it drops where it stood.
        if (!Enemy.Shielder) Fling();
    }
    sequence->Start(Enemy);
}

void Dying::Fling() {
    engine::Rigidbody& rb = *Enemy.Rb;
    // Without a hero the fling goes toward positive x.
    const float side = !Hero::Inst || Hero::Inst->FacingRight() ? 1.0f : -1.0f;
    const float m = rb.Mass();
    // Scaling by mass gives light and heavy bodies the same acceleration: a mass of 2 gets 800
    // sideways and 400 upward.
    rb.AddForce({side * FlingForce * m, FlingLift * FlingForce * m}, engine::ForceMode::Force);
}

void Dying::OnExit() {
    if (Enemy.Rb) Enemy.Rb->SetGravityScale(previousGravity);
    // Runs when Enemy::OnEnable starts Waiting on reuse; without it the colliders switched off
    // here would stay off.
    EnableFunctionalities(true);
}

void Dying::EnableFunctionalities(bool enable) {
    for (engine::Collider* c : switched) c->SetEnabled(enable);
    if (Enemy.Detection && Enemy.Detection->Collider) Enemy.Detection->Collider->SetEnabled(enable);
    engine::Entity& e = Enemy.GetEntity();
    // A falling enemy no longer counts as one on screen.
    if (auto* counter = e.GetComponent<OnScreenCounter>()) counter->SetEnabled(enable);
    if (auto* facing = e.GetComponent<FaceHero>()) facing->SetEnabled(enable);
}

}  // namespace enemy
