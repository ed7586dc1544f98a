#pragma once
// SporeState: a state of the spore. A hit, by default, starts the struck state.
#include "game/core/ActorState.h"

namespace enemy {

class EnemySpore;

class SporeState : public ActorState {
public:
    explicit SporeState(enemy::EnemySpore& owner);

    /// The owner.
    enemy::EnemySpore& Spore;

    void OnUpdate() override {}
    /// Default: start the owner's struck state.
    virtual void HitEvent();
};

}  // namespace enemy
