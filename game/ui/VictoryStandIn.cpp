#include "game/ui/VictoryStandIn.h"

#include "game/core/GameplayManager.h"
#include "game/world/Level.h"

void VictoryStandIn::Start() {
    if (GameplayManager* gm = GameplayManager::Inst)
        stopSubscription = gm->OnStop.SubscribeScoped([this] { HandleStop(); });
}

void VictoryStandIn::OnDestroy() {
    stopSubscription.Release();
}

void VictoryStandIn::HandleStop() {
    const GameplayManager* gm = GameplayManager::Inst;
    // A lost level awards nothing; the endless run has no next level to go to.
    if (!gm || gm->Failed() || gm->InfinityMode || !Level::Inst) return;
    Level::Inst->IncrementMaxLevel();
}
