#include "game/powerups/PowerupManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/core/GameplayManager.h"
#include "game/persistence/Cacher.h"
#include "game/powerups/Powerup.h"
#include "game/util/RandomUtil.h"

PowerupManager::PowerupManager() {
    availablePowerups.reserve(8);
}

void PowerupManager::Awake() {
    MonoSingleton::Awake();
    availablePowerups.reserve(AllPowerups.size());
}

void PowerupManager::Start() {
    if (GameplayManager* gm = GameplayManager::Inst)
        startSubscription = gm->OnStart.SubscribeScoped([this] { ChooseAvailable(); });
    else
        engine::Log::Error("PowerupManager: no play controller; no powerup will appear");
}

void PowerupManager::OnDestroy() {
    startSubscription.Release();
    MonoSingleton::OnDestroy();
}

void PowerupManager::ChooseAvailable() {
    availablePowerups.clear();
    for (engine::Template* tpl : AllPowerups) {
        const Powerup* kind = tpl ? tpl->Inspect<Powerup>() : nullptr;
        if (kind && kind->IsAvailable()) availablePowerups.push_back(tpl);
    }
}

Powerup* PowerupManager::CreateRandom(const engine::Entity& requester) {
    if (availablePowerups.empty() || !Cacher::Inst) return nullptr;
    engine::Template* kind = availablePowerups[static_cast<std::size_t>(
        Zindles::RandomUtil::GetRandomIndex(availablePowerups))];
    return Cacher::Inst->Reuse<Powerup>(kind, requester.Position(), requester.Rotation(),
                                        requester.Parent());
}
