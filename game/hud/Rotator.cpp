#include "game/hud/Rotator.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"

void Rotator::Update() {
    const float dt = Realtime ? engine::Time::UnscaledDelta() : engine::Time::Delta();
    GetEntity().SetLocalRotation(GetEntity().LocalRotation() +
                                 static_cast<float>(AnglesPerSecond) * dt);
}
