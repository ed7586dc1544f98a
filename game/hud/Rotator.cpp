/*
 * Adds each frame's turn to the entity's rotation, either directly or saved up into whole steps.
 */
#include "game/hud/Rotator.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"

void Rotator::Update() {
    const float dt = Realtime ? engine::Time::UnscaledDelta() : engine::Time::Delta();
    const float turn = static_cast<float>(AnglesPerSecond) * dt;
    if (StepDegrees <= 0) {
        GetEntity().SetLocalRotation(GetEntity().LocalRotation() + turn);
        return;
    }
    pending += turn;
    // Truncation works for both directions: with steps of 2, a pending 5 turns 4 and keeps 1, and
    // -5 turns -4 and keeps -1.
    const float steps = std::trunc(pending / StepDegrees);
    if (steps == 0) return;
    pending -= steps * StepDegrees;
    GetEntity().SetLocalRotation(GetEntity().LocalRotation() + steps * StepDegrees);
}
