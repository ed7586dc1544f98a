#include "game/enemy/Attacking.h"

#include "engine/core/Entity.h"
#include "game/combat/Projectiles.h"
#include "game/enemy/AggroDetection.h"
#include "game/enemy/Enemy.h"
#include "game/persistence/Cacher.h"

namespace enemy {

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
    // The kunai flies, strikes the hero, glances off shields and the ground and goes back to
    // the pool on its own: that is the projectile's business.
    if (Projectiles* kunai = Projectiles::Take(Enemy.Kunai, from, Enemy.GetEntity().Rotation()))
        kunai->SetDamage(enemy::Enemy::Damage)->SetSpeed(speed)->SetTag("Hero")->Throw(aim);
}

}  // namespace enemy
