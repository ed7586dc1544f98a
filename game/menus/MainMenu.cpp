#include "game/menus/MainMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"
#include "game/camera/CamFollow.h"
#include "game/core/GameplayManager.h"

void MainMenu::SwitchToSkillMenu() {
    if (atSkillMenu) return;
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
    engine::UiRect* container = Container.Get();
    if (moving || !container || !CamFollow::Inst) return false;
    const engine::Vec2 at = container->AnchoredPosition();
    containerPos = {at.x, at.y, 0};
    cameraPos = CamFollow::Inst->GetEntity().Position();
    offset = direction;
    startingTime = engine::Time::Now();
    moving = true;
    return true;
}

void MainMenu::Update() {
    // On a desktop, Escape (or Back) on the skill menu goes back down to the start menu.
    const GameplayManager* gm = GameplayManager::Inst;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && atSkillMenu && !moving &&
        !(gm && gm->GameInProgress))
        SwitchToStartMenu();
    if (!moving) return;
    engine::UiRect* container = Container.Get();
    if (!container || !CamFollow::Inst) {
        moving = false;
        return;
    }
    const float elapsed = std::max(0.0f, engine::Time::Now() - startingTime);
    const float a = Duration > 0 ? engine::PortableMath::Pow(elapsed / Duration, Quotation) : 1;
    const float t = std::clamp(a, 0.0f, 1.0f);
    const engine::Vec3 pages = engine::Vec3::Lerp(containerPos, containerPos - offset * PageDistance, t);
    container->SetAnchoredPosition({pages.x, pages.y});
    engine::Entity& camera = CamFollow::Inst->GetEntity();
    const engine::Vec3 eye =
        engine::Vec3::Lerp(cameraPos, cameraPos + offset * CameraDistance, t);
    const engine::Vec3 now = camera.Position();
    // The follower keeps steering the camera sideways; the slide owns its height.
    camera.SetPosition({now.x, eye.y, now.z});
    if (a >= 1) moving = false;
}
