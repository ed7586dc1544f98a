/*
 * Keeps one shared total in step with a flag per entity: Update calls Count only when the camera
 * test differs from isCounted, so each entity adds at most 1. OnDisable takes back a place still
 * held.
 */
#include "game/ui/OnScreenCounter.h"

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/core/SceneReset.h"
#include "game/camera/MainCam.h"

int OnScreenCounter::Counter = 0;

namespace {
// The enemies of the last scene are not in this one's view.
const engine::SceneReset counterReset{[] { OnScreenCounter::Counter = 0; }};
}  // namespace

void OnScreenCounter::Update() {
    MainCam* cam = MainCam::Inst;
    // With no camera nothing is inside, so a counted entity is taken off.
    const bool inside = cam && cam->BoundsOnZ().Contains(GetEntity().Position());
    if (inside != isCounted) Count(inside);
}

void OnScreenCounter::OnDisable() {
    if (isCounted) Count(false);
}

void OnScreenCounter::Count(bool inside) {
    Counter += inside ? 1 : -1;
    isCounted = inside;
    Report();
}

void OnScreenCounter::Report() {
    engine::AudioBus::SetParameter("EnemyCount", static_cast<float>(Counter));
}
