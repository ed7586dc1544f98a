/*
 * Refits the camera in Awake and whenever the window's size differs from the last fitted one. Each
 * fit sets the view's height, lifts the eye, then passes the results on to the CamFollow and
 * MainCam on the same entity, if present.
 */
#include "game/camera/ViewFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/camera/CamFollow.h"
#include "game/camera/MainCam.h"

namespace {
// The shape the lead was set for.
constexpr float ReferenceAspect = 16.0f / 9.0f;
}  // namespace

float ViewFit::HalfHeightFor(float shortSide, int width, int height) {
    if (width <= 0 || height <= 0) return shortSide * 0.5f;
    const float tall = static_cast<float>(height) / static_cast<float>(width);
    // For a short side of 35, 1920×1080 gives 17.5 and 1080×1920 gives about 31.1.
    return shortSide * 0.5f * std::max(1.0f, tall);
}

int ViewFit::LeadFor(int lead, float shortSide, int width, int height) {
    if (width <= 0 || height <= 0) return lead;
    const float viewWidth = 2 * HalfHeightFor(shortSide, width, height) *
                            static_cast<float>(width) / static_cast<float>(height);
    // At 1080×1920 the view is 35 wide against 62.2 at 16:9, a share of 0.5625, so a lead of 10
    // rounds to 6.
    const float share = std::min(1.0f, viewWidth / (shortSide * ReferenceAspect));
    return static_cast<int>(std::lround(static_cast<float>(lead) * share));
}

void ViewFit::Awake() {
    Fit();
}

void ViewFit::Update() {
    if (engine::Screen::Width() != fittedWidth || engine::Screen::Height() != fittedHeight) Fit();
}

void ViewFit::Fit() {
    fittedWidth = engine::Screen::Width();
    fittedHeight = engine::Screen::Height();
    auto* camera = GetEntity().GetComponent<engine::Camera>();
    if (!camera) return;
    const float half = HalfHeightFor(ShortSide, fittedWidth, fittedHeight);
    // Raise the eye by what the view grew: the bottom edge, and so the ground, stays put.
    const float lift = half - camera->OrthographicSize;
    // Overwrite the size only after taking the lift from the old one, so repeated fits add just
    // the difference.
    camera->OrthographicSize = half;
    GetEntity().SetPosition(GetEntity().Position() + engine::Vec3{0, lift, 0});
    if (auto* follow = GetEntity().GetComponent<CamFollow>())
        follow->Offset = LeadFor(Lead, ShortSide, fittedWidth, fittedHeight);
    // Before the first measurement, MainCam's own delayed Measure picks up the new size.
    if (auto* main = GetEntity().GetComponent<MainCam>(); main && main->Measured())
        main->Remeasure();
}
