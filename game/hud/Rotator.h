#pragma once
// Rotator: turns its entity about the screen normal at a steady pace (a spinning glow, a
// waiting mark), on game time or, when Realtime, on real time so a pause does not stop it.
// With StepDegrees it turns in whole steps of that many degrees, standing still between them:
// a large picture turning a fraction of a pixel a frame then changes the screen only when a
// step is seen, and the renderer draws what lies under and over it only then.
#include "engine/core/Component.h"

class Rotator : public engine::Component {
public:
    // settings
    int AnglesPerSecond = 360;
    bool Realtime = false;
    /// 0: a smooth turn, every frame.
    float StepDegrees = 0;

    void Update() override;

private:
    float pending = 0;  // turned and not yet shown (under one step)
};
