#include "game/enemy/Throwing.h"

#include "game/enemy/Enemy.h"
#include "game/enemy/FaceHero.h"
#include "game/hero/Hero.h"
#include "game/world/Level.h"

namespace enemy {

namespace {
// Without the level (a bare test scene) a flyer throws at level 1's speed.
int LevelKunaiSpeed() {
    return Level::Inst ? Level::Inst->EnemyKunaiSpeed() : 31;
}
}  // namespace

Throwing::Throwing(enemy::Enemy& owner) : Attacking(owner), throwingSpeed(LevelKunaiSpeed()) {}

void Throwing::OnEnter() {
    Enemy.Play("Throw");
    if (Hero::Inst) initialTarget = Hero::Inst->BodyPosition();
}

void Throwing::FrameAction(const std::string&) {
    const bool right = !Enemy.Facing || Enemy.Facing->FacingRight;
    const engine::Vec2 o{right ? Offset.x : -Offset.x, Offset.y};
    ThrowKunai(Enemy.BodyPosition() + o, initialTarget, static_cast<float>(throwingSpeed));
}

}  // namespace enemy
