/*
 * Starts the throw on entry; the kunai leaves at the frame action.
 */
#include "game/enemy/Tossing.h"

#include "game/enemy/Enemy.h"
#include "game/enemy/FaceHero.h"

namespace enemy {

void Tossing::OnEnter() {
    Enemy.Play("Throw");
}

void Tossing::FrameAction(const std::string&) {
    const bool right = !Enemy.Facing || Enemy.Facing->FacingRight;
    const engine::Vec2 o{right ? Offset.x : -Offset.x, Offset.y};
    const engine::Vec2 at = Enemy.BodyPosition();
    // From (10, 5) facing right: start (13, 7), aim (16, 9).
    ThrowKunai(at + o, at + o * 2, Speed);
}

}  // namespace enemy
