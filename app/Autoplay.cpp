#include "app/Autoplay.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyActor.h"
#include "game/hero/Hero.h"
#include "game/menus/StartMenu.h"
#include "game/world/Level.h"

namespace velmora {
namespace {

// The pause button's corner, as fractions of the window from its top right.
constexpr float PauseCornerWidth = 0.14f;
constexpr float PauseCornerHeight = 0.18f;

bool InPlay() {
    const GameplayManager* gm = GameplayManager::Inst;
    return gm && gm->GameInProgress && !gm->PrepPhase;
}

bool IsShooter(const EnemyActor& actor) {
    const auto* enemy = dynamic_cast<const enemy::Enemy*>(&actor);
    return enemy && enemy->Shooter;
}

}  // namespace

Autoplay::Autoplay() { found.reserve(512); }

bool Autoplay::OnScreen(engine::Vec2 p) {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) return false;
    // Origin bottom left: the pause button stands at the top right.
    return !(p.x > w * (1 - PauseCornerWidth) && p.y > h * (1 - PauseCornerHeight));
}

const EnemyActor* Autoplay::NearestAhead(engine::Scene& scene, engine::Vec2 hero) {
    found.clear();
    for (engine::Entity* root : scene.Roots()) root->GetComponentsInChildren(found);
    const EnemyActor* best = nullptr;
    float bestDx = Sight;
    for (const EnemyActor* actor : found) {
        if (!actor->IsActiveAndEnabled()) continue;
        const engine::Vec2 p = actor->GetEntity().Position().xy();
        const float dx = p.x - hero.x;
        if (dx > 1.0f && dx < bestDx && std::fabs(p.y - hero.y) < Sight) {
            bestDx = dx;
            best = actor;
        }
    }
    return best;
}

void Autoplay::StartPlayWhenWaiting() {
    GameplayManager* gm = GameplayManager::Inst;
    const Hero* hero = Hero::Inst;
    if (!gm || gm->GameInProgress || !hero || engine::Time::RealTime() < FirstPlayAfter) return;
    if (hero->CurrentState() != &hero->AutoPilot ||
        hero->AutoPilot.Current() != &hero->AutoPilot.Waiting)
        return;
    // The start menu's endless button, so the menu makes way as it does for a player.
    if (StartMenu::Inst) {
        StartMenu::Inst->StartInfinity();
    } else {
        if (Level::Inst) Level::Inst->RegisterCurrentGoals(true);
        gm->PrepGame(true);
        gm->StartGame();
    }
    ++plays;
}

void Autoplay::PlayFrame(engine::Scene& scene, long frame) {
    if (releaseAt == frame) {
        engine::Input::Push(engine::InputEvent::TouchAt(finger, engine::TouchPhase::Ended, touch));
        releaseAt = -1;
    }
    StartPlayWhenWaiting();
    Hero* hero = Hero::Inst;
    if (releaseAt >= 0 || frame % Every != 0 || !InPlay() || !hero) return;
    if (hero->CurrentState() == &hero->Dashing) return;
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    auto pixel = [cam](engine::Vec2 w) { return cam->WorldToScreenPoint({w.x, w.y, 0}).xy(); };
    const engine::Vec2 at = hero->BodyPosition();
    const EnemyActor* target = NearestAhead(scene, at);
    engine::Vec2 aim = target ? target->GetEntity().Position().xy() : engine::Vec2{};
    bool dash = true;
    const bool kunaiLeft = hero->ThrowingAttempts.Remaining() > 0;
    if (!target || !OnScreen(pixel(aim))) {
        aim = {at.x + 6, at.y + 3};  // on toward what lies ahead
    } else if (IsShooter(*target) && kunaiLeft && aim.x - at.x > DashReach / 2) {
        dash = false;  // a shooter is best answered from afar
    } else if (aim.x - at.x <= DashReach) {
        aim.x -= DashLead;
    } else if (kunaiLeft) {
        dash = false;
    } else {
        aim = {at.x + 6, at.y + 3};  // out of kunai: close in
    }
    touch = pixel(aim);
    if (!OnScreen(touch)) return;
    ++finger;
    engine::Input::Push(engine::InputEvent::TouchAt(finger, engine::TouchPhase::Began, touch));
    releaseAt = frame + (dash ? HoldFrames : TapFrames);
    ++gestures;
}

}  // namespace velmora
