#include "game/combat/AttackPause.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/PortableMath.h"
#include "engine/core/Time.h"
#include "game/core/GameplayManager.h"
#include "game/core/PauseClock.h"
#include "game/enemy/Enemy.h"
#include "game/hero/Hero.h"

namespace {
/// A clock reset this far is long over: no pause.
constexpr float LongOver = 2;
constexpr float EaseExponent = 1.5f;
}  // namespace

void AttackPause::SlowTime(float duration) {
    if (PauseClock::HoldsTimeScale()) return;  // the pause menu owns the time scale
    slowTime.Reset((RampSeconds - duration) / RampSeconds);
}

void AttackPause::Cancel() {
    slowTime.Reset(LongOver);
    engine::Time::SetScale(1);
    cancel = true;
}

void AttackPause::SlowDown(enemy::Enemy&) {
    if (PauseClock::HoldsTimeScale()) return;
    slowTime.Reset(0);
}

void AttackPause::SlowDown() {
    if (PauseClock::HoldsTimeScale()) return;
    slowTime.Reset(LongPauseStart);
}

float AttackPause::ScaleNow() const {
    return engine::PortableMath::Pow(engine::Clamp01(slowTime.DonePercent()), EaseExponent);
}

bool AttackPause::InTutorial() {
    return GameplayManager::Inst && GameplayManager::Inst->TutorialMode;
}

void AttackPause::Start() {
    subscriptions.reserve(3);
    if (Hero* hero = Hero::Inst) {
        for (engine::Event<>* hurt : {&hero->GettingHit.Event, &hero->AutoPilot.Dying.Event})
            subscriptions.push_back(hurt->SubscribeScoped([this] { SlowDown(); }));
    } else {
        engine::Log::Error("AttackPause: no hero whose hits pause the game");
    }
    subscriptions.push_back(enemy::Enemy::OnAnyDamaged().SubscribeScoped(
        [this](enemy::Enemy& damaged) { SlowDown(damaged); }));
    started = true;
    routine = StartRoutine(PauseRoutine());
}

void AttackPause::OnEnable() {
    if (started && !routine.Running()) routine = StartRoutine(PauseRoutine());
}

void AttackPause::OnDisable() {
    // Switched off mid-pause, the routine stops with the game standing still: let it run.
    if (Pausing() && !InTutorial() && !PauseClock::HoldsTimeScale()) engine::Time::SetScale(1);
}

void AttackPause::OnDestroy() {
    subscriptions.clear();
    MonoSingleton::OnDestroy();
}

engine::Routine AttackPause::PauseRoutine() {
    for (;;) {
        if (InTutorial()) {
            // The tutorial keeps its own pace: the request is used up without touching time.
            slowTime.Reset(LongOver);
        } else {
            do {
                if (PauseClock::HoldsTimeScale()) {
                    // Paused or resuming: the pause menu's scale stands, and this pause is over.
                    slowTime.Reset(LongOver);
                    break;
                }
                engine::Time::SetScale(ScaleNow());
                co_await engine::WaitRealSeconds(Tick);
            } while (engine::Time::Scale() < 1 && !cancel);
        }
        cancel = false;
        // At least one frame per pass, whatever the clock says: a request that is already
        // waiting is taken up in the next frame, never in a loop inside this one.
        co_await engine::FrameWhen<&AttackPause::Pausing>(this);
    }
}
