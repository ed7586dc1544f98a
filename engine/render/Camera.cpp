/*
 * Cameras join a shared list when made and leave it when destroyed; the search for the main one
 * walks that list in order of making and remembers its answer. The conversions all build on the
 * entity's position and one scale, so going to the screen and back returns the same point,
 * rounding aside.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

// Keeps divisions by the size finite: zero, negative and NaN all fail the comparison and become
// 0.0001.
float SafeSize(float orthographicSize) {
    return orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
}

}  // namespace

std::vector<Camera*>& Camera::All() {
    static std::vector<Camera*> cameras;
    return cameras;
}

Camera::Camera() {
    All().push_back(this);
}

Camera::~Camera() {
    std::erase(All(), this);
    // Main() reads through lastMain before any search, so it must not outlive its camera.
    if (lastMain == this) lastMain = nullptr;
}

bool Camera::ServesAsMainIn(const Scene* scene) const {
    // A camera is listed from its construction, possibly before it has an entity, so this is
    // checked before the scene or tag is asked for.
    if (!EntityPtr() || !IsActiveAndEnabled()) return false;
    if (scene && &GetScene() != scene) return false;
    return IsMain || GetEntity().Tag() == "MainCamera";
}

Camera* Camera::FindMain() {
    const Scene* scene = Scene::Current();
    // A camera that qualifies by tag alone fails the IsMain test in Main() and comes here on each
    // call; this spares it the search.
    if (lastMain && lastMain->ServesAsMainIn(scene)) return lastMain;
    lastMain = nullptr;
    for (Camera* camera : All()) {
        if (!camera->ServesAsMainIn(scene)) continue;
        lastScene = scene;
        return lastMain = camera;
    }
    return nullptr;
}

float Camera::PixelsPerUnit() const {
    return static_cast<float>(Screen::Height()) / (2.0f * SafeSize(OrthographicSize));
}

float Camera::HalfWidth() const {
    return SafeSize(OrthographicSize) * static_cast<float>(Screen::Width()) /
           static_cast<float>(Screen::Height());
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Vec3 eye = GetEntity().Position();
    const float ppu = PixelsPerUnit();
    // With a 1600 x 900 screen and size 15 the scale is 900 / 30 = 30, so a point 2 units right of
    // the eye lands at 2 * 30 + 800 = 860.
    return {(world.x - eye.x) * ppu + static_cast<float>(Screen::Width()) * 0.5f,
            (world.y - eye.y) * ppu + static_cast<float>(Screen::Height()) * 0.5f, world.z - eye.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec2 pixels) const {
    Vec3 world = ScreenToWorldPoint(Vec3{pixels.x, pixels.y, 0});
    world.z = 0;
    return world;
}

Vec3 Camera::ScreenToWorldPoint(Vec3 pixels) const {
    const Vec3 eye = GetEntity().Position();
    const float ppu = PixelsPerUnit();
    return {eye.x + (pixels.x - static_cast<float>(Screen::Width()) * 0.5f) / ppu,
            eye.y + (pixels.y - static_cast<float>(Screen::Height()) * 0.5f) / ppu,
            eye.z + pixels.z};
}

WorldRect Camera::VisibleRect() const {
    const Vec2 eye = GetEntity().Position().xy();
    const Vec2 half{HalfWidth(), SafeSize(OrthographicSize)};
    return {eye - half, eye + half};
}

}  // namespace engine
