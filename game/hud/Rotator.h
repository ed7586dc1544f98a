#pragma once
// Rotator: turns its entity about the screen normal at a steady pace (a spinning glow, a
// waiting mark), on game time or, when Realtime, on real time so a pause does not stop it.
#include "engine/core/Component.h"

class Rotator : public engine::Component {
public:
    // settings
    int AnglesPerSecond = 360;
    bool Realtime = false;

    void Update() override;
};
