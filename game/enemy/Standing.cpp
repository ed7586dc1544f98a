/*
 * Asks the enemy to play "Stand" once, on entering the state.
 */
#include "game/enemy/Standing.h"

#include "game/enemy/Enemy.h"

namespace enemy {

void Standing::OnEnter() {
    Enemy.Play("Stand");
}

}  // namespace enemy
