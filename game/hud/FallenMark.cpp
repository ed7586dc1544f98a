/*
 * Switches the glow on when the hero is dying and off at the first sign that it is moving on.
 * While the glow shows, this entity follows the hero each frame, and the glow moves with it as its
 * child.
 */
#include "game/hud/FallenMark.h"

#include "engine/core/Entity.h"
#include "game/hero/Hero.h"

void FallenMark::Start() {
    // Comes before the hero check, so the glow is hidden even in a scene without a hero.
    Show(false);
    Hero* hero = Hero::Inst;
    if (!hero) return;
    hero::AutoPilot& pilot = hero->AutoPilot;
    subscriptions.push_back(pilot.Dying.Event.SubscribeScoped([this] { Show(true); }));
    // Gone once the hero is carried back to the menu, or anything else takes it over.
    subscriptions.push_back(pilot.AutoDashingToMenu.Event.SubscribeScoped([this] { Show(false); }));
    subscriptions.push_back(pilot.Waiting.Event.SubscribeScoped([this] { Show(false); }));
    subscriptions.push_back(hero->Running.Event.SubscribeScoped([this] { Show(false); }));
}

void FallenMark::OnDestroy() {
    subscriptions.clear();
}

bool FallenMark::Showing() const {
    const engine::Entity* glow = Glow.Get();
    return glow && glow->ActiveSelf();
}

void FallenMark::Show(bool show) {
    if (engine::Entity* glow = Glow.Get()) glow->SetActive(show);
}

void FallenMark::LateUpdate() {
    // The hero is looked up afresh each frame, so one that is gone leaves the mark where it stood.
    if (!Showing() || !Hero::Inst) return;
    GetEntity().SetPosition(Hero::Inst->GetEntity().Position() + engine::Vec3{0, Height, 0});
}
