#include "game/powerups/PowerupManager.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Hero.h"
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

namespace {
/// Listeners a hero's move may hold at once from the buffs waiting for it.
constexpr int MostWaiting = 4;

/// Gives the event room for the buffs that will wait on it, so the first of them in a run takes
/// nothing from the heap in the middle of play.
void MakeRoom(engine::Event<>& moment) {
    std::vector<engine::Subscription> room;
    room.reserve(MostWaiting);
    for (int i = 0; i < MostWaiting; ++i) room.push_back(moment.SubscribeScoped([] {}));
}
}  // namespace

void PowerupManager::Start() {
    if (Hero* hero = Hero::Inst) {
        MakeRoom(hero->Dashing.Event);
        MakeRoom(hero->Throwing.Event);
    }
    // Every kind looked at once now: the first look during play (a spot's choice, the HUD's
    // look at a buff's projectile) then builds nothing.
    for (engine::Template* tpl : AllPowerups)
        if (tpl) tpl->Prototype();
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
