/*
 * Keeps a drifting spore from slowing to a halt.
 */
#include "game/enemy/FloatingSpore.h"

#include "engine/physics/Rigidbody.h"
#include "game/enemy/EnemySpore.h"

namespace enemy {

void FloatingSpore::OnEnter() {
    Spore.Play("Float");
}

void FloatingSpore::OnUpdate() {
    engine::Rigidbody* rb = Spore.Rb;
    if (!rb) return;
    const engine::Vec2 v = rb->Velocity();
    // A speed of 0.5 is raised to 1 along the same direction.
    if (v.Length() <= MinSpeed) rb->SetVelocity(v.Normalized() * MinSpeed);
}

}  // namespace enemy
