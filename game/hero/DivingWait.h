#pragma once
// DivingWait: the recovery after a dive's landing. The fireflies whirl round the hero while it
// rises from the crouch; meanwhile it keeps its feet out of the ground it struck.
#include "game/core/Throttle.h"
#include "game/hero/HeroState.h"

namespace hero {

class DivingWait : public HeroState {
public:
    using HeroState::HeroState;
    const char* Name() const override { return "DivingWait"; }

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    bool TakeDamageEvent(DamageType, float) override { return false; }
    void TornadoEvent(engine::Vec2, engine::Vec2) override {}
    void DiveEvent(engine::Vec2) override {}

private:
    /// How often the feet are lifted out of the ground, in real seconds.
    Zindles::Throttle footingCheck{0.2f};
};

}  // namespace hero
