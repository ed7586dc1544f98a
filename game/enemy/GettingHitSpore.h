#pragma once
// GettingHitSpore: the struck spore plays its hit and then floats again; leaving this state is
// the split. Further hits meanwhile are taken but change nothing, so one blow splits once.
#include "game/enemy/SporeState.h"

namespace enemy {

class GettingHitSpore : public SporeState {
public:
    using SporeState::SporeState;
    const char* Name() const override { return "GettingHitSpore"; }
    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    void HitEvent() override {}
};

}  // namespace enemy
