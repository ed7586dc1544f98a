#include "game/enemy/Attacking.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemy/AggroDetection.h"
#include "game/enemy/Enemy.h"
#include "game/persistence/Cacher.h"

namespace enemy {

namespace {
// A kunai that hits nothing is back in the pool after this many seconds of game time.
constexpr float KunaiLifetime = 4;
constexpr int KunaiLifetimeKey = 0x4b4e4149;
}  // namespace

void Attacking::OnUpdate() {
    if (!Enemy.AnimationDone()) return;
    // Starting the attack again leaves and re-enters it, which replays it.
    if (Enemy.Detection && !Enemy.Detection->NoneInRange())
        Enemy.Attacking->Start();
    else
        Enemy.Waiting->Start();
}

void Attacking::ThrowKunai(engine::Vec2 from, engine::Vec2 aim, float speed) {
    if (!Enemy.Kunai || !Cacher::Inst) return;
    const float rotation = Enemy.GetEntity().Rotation();
    MonoCache* kunai =
        Cacher::Inst->Reuse<MonoCache>(Enemy.Kunai, engine::Vec3(from), rotation, nullptr);
    if (kunai) Launch(*kunai, speed, aim);
}

void Attacking::Launch(MonoCache& kunai, float speed, engine::Vec2 aim) {
    // The enemy's kunai is a pooled body: it flies straight at the aim, its tip along the
    // flight, and returns to the pool when its time is up. Hitting the hero, shields and the
    // ground is the projectile's own business.
    auto* body = kunai.GetEntity().GetComponent<engine::Rigidbody>();
    if (!body) return;
    const engine::Vec2 direction = (aim - body->Position()).Normalized();
    body->SetVelocity(direction * speed);
    body->SetRotation(std::atan2(direction.y, direction.x) * engine::Rad2Deg - 90);
    kunai.CancelScheduled(KunaiLifetimeKey);
    kunai.Schedule([&kunai] { kunai.Disable(); }, KunaiLifetime, 0, KunaiLifetimeKey);
}

}  // namespace enemy
