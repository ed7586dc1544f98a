#pragma once
// Breathing: a slow pulse of size, to TargetScale and back to the size it was made at, over and
// over on game time while it is active (a button that wants a press, a mark over the fallen hero).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Breathing : public engine::Component {
public:
    // settings
    float ToTargetDuration = 0.5f;
    float FromTargetDuration = 0.5f;
    float TargetScale = 1.1f;

    engine::Vec3 StartingScale() const { return startingScale; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Vec3 startingScale{1, 1, 1};
};
