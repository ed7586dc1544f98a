/*
 * Publishes the entity's camera through a static handle, sets the target frame rate and measures
 * the visible box MeasureDelay seconds after Start. Camera moves only recentre that box; a changed
 * view size needs Remeasure.
 */
#include "game/camera/MainCam.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace {
constexpr int TargetFrameRate = 60;
}

void MainCam::Awake() {
    MonoSingleton::Awake();
    engine::Time::SetTargetFrameRate(TargetFrameRate);
    camera = GetEntity().GetComponent<engine::Camera>();
    if (!camera) engine::Log::Error("MainCam: no camera on ", GetEntity().Name());
    bounds.Center = GetEntity().Position();
}

void MainCam::Start() {
    Schedule([this] { Measure(); }, MeasureDelay);
}

void MainCam::OnDestroy() {
    // The handle is static, so only the current instance may clear it.
    if (Inst == this) camera.Reset();
    MonoSingleton::OnDestroy();
}

void MainCam::Measure() {
    engine::Camera* cam = Get();
    if (cam == nullptr) return;
    const engine::Vec3 eye = GetEntity().Position();
    // The screen's top-right corner on the world plane z = 0 in front of the camera.
    const engine::Vec3 corner =
        cam->ScreenToWorldPoint(engine::Vec3{static_cast<float>(engine::Screen::Width()),
                                             static_cast<float>(engine::Screen::Height()), -eye.z});
    bounds.Center = eye;
    // With the eye at z = -10, Extents.z is 10 and the box spans z from -20 to 0.
    bounds.Extents = corner - eye;
    measured = true;
}

