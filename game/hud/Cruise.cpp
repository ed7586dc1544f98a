/*
 * Ties the switch to the run: it hides its own entity when a run starts, shows it again when the
 * run stops, and begins the presentation when turned on.
 */
#include "game/hud/Cruise.h"

#include "engine/core/Entity.h"
#include "game/core/GameplayManager.h"
#include "game/ui/PresentationMode.h"

void Cruise::Start() {
    Toggler::Start();
    if (engine::Toggle* t = toggle.Get())
        subscriptions.push_back(t->OnValueChanged.SubscribeScoped([this](bool) { ValueChange(); }));
    if (GameplayManager* gm = GameplayManager::Inst) {
        subscriptions.push_back(
            gm->OnStart.SubscribeScoped([this] { GetEntity().SetActive(false); }));
        // The subscription is kept until OnDestroy, so it can still bring the entity back after
        // OnStart has made it inactive.
        subscriptions.push_back(
            gm->OnStop.SubscribeScoped([this] { GetEntity().SetActive(true); }));
    }
}

void Cruise::OnDestroy() {
    subscriptions.clear();
    Toggler::OnDestroy();
}

void Cruise::ValueChange() {
    Toggler::ValueChange();
    // Only switching on acts here; switching off goes no further than the base class.
    if (IsTrue() && PresentationMode::Inst) PresentationMode::Inst->Begin();
}
