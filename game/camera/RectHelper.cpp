/*
 * Tests points against an interface element in canvas units. A world point is projected to screen
 * pixels by the main camera, then takes the screen point's path: pixels to canvas, then the
 * element's Contains.
 */
#include "game/camera/RectHelper.h"

#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/camera/MainCam.h"

namespace {

// The interface's own idea of the window when it has one, so the test matches what it draws.
engine::UiScreen CurrentUiScreen() {
    if (const engine::Scene* scene = engine::Scene::Current())
        if (const auto* ui = scene->GetSystem<engine::UiSystem>()) return ui->Screen();
    // With no current scene or interface system, the window's size alone decides.
    return engine::UiScreen::Of(static_cast<float>(engine::Screen::Width()),
                                static_cast<float>(engine::Screen::Height()));
}

}  // namespace

bool RectHelper::IsTouchingWorldPoint(const engine::UiRect& rect, engine::Vec2 point) {
    const engine::Camera* camera = MainCam::Get();
    // Without a camera the point can't be projected, so it counts as not touching.
    if (camera == nullptr) return false;
    return IsTouchingScreenPoint(rect, camera->WorldToScreenPoint(point).xy());
}

bool RectHelper::IsTouchingScreenPoint(const engine::UiRect& rect, engine::Vec2 point) {
    return rect.Contains(CurrentUiScreen().PixelsToCanvas(point));
}
