#include "game/camera/MainCam.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace {
constexpr int TargetFrameRate = 60;
}

bool MainCam::Box::Contains(engine::Vec3 point) const {
    // A box that was never measured covers no area: nothing is on screen yet.
    if (Extents.x <= 0 || Extents.y <= 0) return false;
    const engine::Vec3 lo = Min();
    const engine::Vec3 hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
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
    bounds.Extents = corner - eye;
    measured = true;
}

const MainCam::Box& MainCam::BoundsOnZ() {
    const engine::Vec3 eye = GetEntity().Position();
    if (!(bounds.Center == eye)) bounds.Center = eye;
    return bounds;
}
