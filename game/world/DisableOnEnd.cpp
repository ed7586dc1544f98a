#include "game/world/DisableOnEnd.h"

#include "game/core/GameplayManager.h"

void DisableOnEnd::OnEnable() {
    for (engine::Component* c : Components)
        if (c) c->SetEnabled(Enabled());
    // One subscription for the component's whole life, made on its first activation and acting
    // only while it is active: pooled platforms come and go all run long, and subscribing on
    // each return would allocate every time.
    if (stopSubscription.Active()) return;
    if (GameplayManager* gm = GameplayManager::Inst)
        stopSubscription = gm->OnStop.SubscribeScoped([this] {
            if (IsActiveAndEnabled()) DisableAll();
        });
}

void DisableOnEnd::OnDestroy() {
    stopSubscription.Release();
}

void DisableOnEnd::DisableAll() {
    for (engine::Component* c : Components)
        if (c) c->SetEnabled(false);
}
