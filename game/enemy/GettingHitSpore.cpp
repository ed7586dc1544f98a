/*
 * Ties the split to the state's exit, so copies appear only after the hit animation.
 */
#include "game/enemy/GettingHitSpore.h"

#include "game/enemy/EnemySpore.h"

namespace enemy {

void GettingHitSpore::OnEnter() {
    Spore.Play("GotHit");
}

void GettingHitSpore::OnUpdate() {
    if (Spore.AnimationDone()) Spore.Floating->Start();
}

void GettingHitSpore::OnExit() {
    Spore.Split();
}

}  // namespace enemy
