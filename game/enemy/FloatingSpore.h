#pragma once
// FloatingSpore: the spore drifts and turns, never slower than MinSpeed unless it stands
// perfectly still.
#include "game/enemy/SporeState.h"

namespace enemy {

class FloatingSpore : public SporeState {
public:
    static constexpr float MinSpeed = 1.0f;

    using SporeState::SporeState;
    const char* Name() const override { return "FloatingSpore"; }
    void OnEnter() override;
    void OnUpdate() override;
};

}  // namespace enemy
