/*
 * Runs the slide between the two menu pages from a start time and a camera position taken when it
 * begins. Each Update turns the elapsed time into a height between 0 and 1, then places the pages
 * from it, at rest as well, so a resized canvas is followed. The target page is recorded at the
 * start of the slide, and the direction of travel is read from it.
 */
#include "game/menus/MainMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/camera/CamFollow.h"
#include "game/core/GameplayManager.h"

void MainMenu::SwitchToSkillMenu() {
    if (atSkillMenu) return;
    // When the slide is refused, the page flag stays as it was and no sound plays.
    if (BeginSlide({0, 1, 0})) {
        atSkillMenu = true;
        engine::AudioBus::Post("ui_skillmenu_inout", EntityPtr());
    }
}

void MainMenu::SwitchToStartMenu() {
    if (!atSkillMenu) return;
    if (BeginSlide({0, -1, 0})) {
        atSkillMenu = false;
        engine::AudioBus::Post("ui_skillmenu_back", EntityPtr());
    }
}

bool MainMenu::BeginSlide(engine::Vec3 direction) {
    if (moving || !Container.Get() || !CamFollow::Inst) return false;
    cameraPos = CamFollow::Inst->GetEntity().Position();
    offset = direction;
    startingTime = engine::Time::Now();
    moving = true;
    return true;
}

float MainMenu::PageRise() const {
    const engine::Canvas* canvas = GetEntity().GetComponentInParent<engine::Canvas>();
    return canvas ? std::max(PageDistance, canvas->Size().y) : PageDistance;
}

void MainMenu::Update() {
    // On a desktop, Escape (or Back) on the skill menu goes back down to the start menu.
    const GameplayManager* gm = GameplayManager::Inst;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && atSkillMenu && !moving &&
        !(gm && gm->GameInProgress))
        SwitchToStartMenu();
    const float raised = moving ? SlideStep() : (atSkillMenu ? 1.0f : 0.0f);
    PlacePages(raised, PageRise());
}

float MainMenu::SlideStep() {
    // With the camera gone in mid-slide, the pages jump straight to their destination.
    if (!CamFollow::Inst) {
        moving = false;
        return atSkillMenu ? 1.0f : 0.0f;
    }
    const float elapsed = std::max(0.0f, engine::Time::Now() - startingTime);
    // With Duration 1 and Quotation 2, half a second gives 0.25: the camera has moved 8.75 of its
    // 35 units. A Duration of zero finishes at once.
    const float a = Duration > 0 ? engine::PortableMath::Pow(elapsed / Duration, Quotation) : 1;
    const float t = std::clamp(a, 0.0f, 1.0f);
    engine::Entity& camera = CamFollow::Inst->GetEntity();
    const engine::Vec3 eye =
        engine::Vec3::Lerp(cameraPos, cameraPos + offset * CameraDistance, t);
    const engine::Vec3 now = camera.Position();
    // The follower keeps steering the camera sideways; the slide owns its height.
    camera.SetPosition({now.x, eye.y, now.z});
    // Cleared only after the camera was set with t at 1, so the last frame lands exactly on the
    // target height.
    if (a >= 1) moving = false;
    return atSkillMenu ? t : 1 - t;
}

void MainMenu::PlacePages(float raised, float rise) {
    if (engine::UiRect* container = Container.Get()) {
        const engine::Vec2 at = container->AnchoredPosition();
        // Fully raised with a rise of 900, the container stands at -900, which brings the skill
        // page at +900 to zero.
        const float y = -raised * rise;
        if (at.y != y) container->SetAnchoredPosition({at.x, y});
    }
    if (engine::UiRect* page = SkillPage.Get()) {
        const engine::Vec2 at = page->AnchoredPosition();
        if (at.y != rise) page->SetAnchoredPosition({at.x, rise});
    }
}
