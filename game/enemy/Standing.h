#pragma once
// Standing: a ground enemy's idling, on its feet.
#include "game/enemy/EnemyState.h"

namespace enemy {

class Standing : public EnemyState {
public:
    using EnemyState::EnemyState;
    const char* Name() const override { return "Standing"; }
    void OnEnter() override;
};

}  // namespace enemy
