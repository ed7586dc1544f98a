/*
 * Teaches an escape dash and then a throw. OnDashEvent hands the accepted touch to the hero and
 * waits for the fall, after which DashComplete freezes the game for the tap. OnThrowEvent then
 * listens for kills, and a kill starts FinishedInstructions, while OnUpdate polls the watch for a
 * miss.
 */
#include "game/tutorial/EscapingEnemyRange.h"

#include "engine/core/Entity.h"
#include "game/enemy/Enemy.h"
#include "game/hero/Hero.h"
#include "game/tutorial/TutorialManager.h"

namespace tutorial {

void EscapingEnemyRange::OnEnter() {
    TutorialManager::Show(Manager.RecoveryDash, true);
    Manager.ShowInstructions(Prompt);
    TutorialManager::Freeze();
    dashDone = false;
    throwDone = false;
}

void EscapingEnemyRange::OnDashEvent(engine::Vec2 touch) {
    Hero* hero = Manager.Take(Manager.RecoveryDash, touch, dashDone);
    if (!hero) return;
    hero->DashEvent(touch);
    falls = hero->Falling.Event.SubscribeScoped([this] { DashComplete(); });
}

void EscapingEnemyRange::DashComplete() {
    // Only the fall that ends the escape: the throw ends in another one.
    falls.Release();
    Manager.DismissInstructions();
    Manager.ShowInstructions(ThrowPrompt);
    TutorialManager::Freeze();
    TutorialManager::Show(Manager.TapFinisher, true);
}

void EscapingEnemyRange::OnThrowEvent(engine::Vec2 touch) {
    Hero* hero = Manager.Take(Manager.TapFinisher, touch, throwDone);
    if (!hero) return;
    // Begun before the throw, because it notes how many kunais were released so far: with 4 noted,
    // a count of 5 shows that this throw let its kunai go.
    watch.Begin();
    hero->ThrowEvent(touch);
    kills = enemy::Enemy::OnAnyKilled().SubscribeScoped([this](enemy::Enemy& e) { EnemyKilled(e); });
}

void EscapingEnemyRange::EnemyKilled(enemy::Enemy&) {
    Manager.FinishedInstructions.Start();
}

void EscapingEnemyRange::OnUpdate() {
    if (throwDone && watch.Missed()) Rearm();
}

void EscapingEnemyRange::Rearm() {
    // Dropped so that a kill while the lesson waits for a new tap does not finish it.
    kills.Release();
    throwDone = false;
    TutorialManager::GiveKunaiBack();
    TutorialManager::Show(Manager.TapFinisher, true);
    TutorialManager::Freeze();
}

void EscapingEnemyRange::OnExit() {
    Manager.DismissInstructions();
    falls.Release();
    kills.Release();
    watch.Stop();
}

}  // namespace tutorial
