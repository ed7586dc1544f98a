#include "game/combat/ComboCounter.h"

#include <cstdio>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/HealthBar.h"
#include "game/hero/Hero.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupManager.h"
#include "game/skills/Skills.h"
#include "game/ui/FloatingText.h"
#include "game/util/RandomUtil.h"

ComboCounter::ComboCounter() {
    subscriptions.reserve(8);
}

void ComboCounter::Start() {
    auto reset = [this] { ResetCombo(); };
    if (Hero* hero = Hero::Inst) {
        // A combo ends when the hero is hit, starts or stops running, or leaves the dive's
        // landing wait.
        for (engine::Event<>* moment : {&hero->GettingHit.Event, &hero->Running.Event,
                                        &hero->Running.End, &hero->DivingWait.End})
            subscriptions.push_back(moment->SubscribeScoped(reset));
    } else {
        engine::Log::Error("ComboCounter: no hero whose landings end combos");
    }
    subscriptions.push_back(
        enemy::Enemy::OnAnyKilled().SubscribeScoped([this](enemy::Enemy& e) { OnKill(e); }));
    if (GameplayManager* gm = GameplayManager::Inst)
        subscriptions.push_back(gm->OnStart.SubscribeScoped([this] { totalCombo = 0; }));
}

void ComboCounter::OnDestroy() {
    subscriptions.clear();
    MonoSingleton::OnDestroy();
}

void ComboCounter::OnKill(enemy::Enemy& killed) {
    // The revenge of a lost firefly neither starts nor extends a combo.
    if (killed.DamagedBy == DamageType::FireflyRevenge) return;
    ++KillCount;
    if (!ComboChange.Empty()) ComboChange.Raise();
    if (KillCount < 2) return;
    ShowCount(killed);
    MaySummonBuff(killed);
}

void ComboCounter::ResetCombo() {
    if (KillCount > 1) ++totalCombo;
    KillCount = 0;
}

void ComboCounter::ShowCount(const enemy::Enemy& killed) const {
    const engine::Entity& over =
        killed.HealthBar ? killed.HealthBar->GetEntity() : killed.GetEntity();
    // "x" and up to ten digits: short enough to stay off the heap.
    char text[16];
    const int n = std::snprintf(text, sizeof text, "x%d", KillCount);
    FloatingText::Create(over.Position(), std::string_view(text, n > 0 ? n : 0), TextDuration);
}

void ComboCounter::MaySummonBuff(enemy::Enemy& killed) const {
    if (!Skills::ComboBuff.Enabled()) return;
    if (!Zindles::RandomUtil::Chance(BuffChancePerKill * static_cast<float>(KillCount))) return;
    // A random one of the run's kinds at the kill's place, rising into view.
    if (Powerup* buff =
            PowerupManager::Inst ? PowerupManager::Inst->CreateRandom(killed.GetEntity()) : nullptr)
        buff->Elevate();
}
