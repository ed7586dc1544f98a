/*
 * Loops a scale up and a scale back while enabled, and stops the loop when disabled.
 */
#include "game/hud/Breathing.h"

#include "engine/core/Entity.h"
#include "game/anim/Extensions.h"
#include "game/anim/Scale.h"

void Breathing::Awake() {
    // Read once, not on each enable, so a pulse cut off midway cannot become the new resting size.
    startingScale = GetEntity().LocalScale();
}

void Breathing::OnEnable() {
    const float t = TargetScale;
    Zindles::Extensions::RepeatActions(*this,
                                       {Zindles::Scale::To(engine::Vec3{t, t, t}, ToTargetDuration),
                                        Zindles::Scale::To(startingScale, FromTargetDuration)});
}

void Breathing::OnDisable() {
    StopAllRoutines();
}
