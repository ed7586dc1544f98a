/*
 * Holds the game until a tap near FirstKunaiTarget and passes it to the hero's current state as a
 * throw. A kill then starts KunaiCounterInfo. Until that happens OnUpdate polls the watch, and a
 * miss makes Rearm ask for the tap again.
 */
#include "game/tutorial/KunaiPractice.h"

#include "game/enemy/Enemy.h"
#include "game/hero/Hero.h"
#include "game/tutorial/TutorialManager.h"

namespace tutorial {

void KunaiPractice::OnEnter() {
    TutorialManager::Show(Manager.FirstKunaiTarget, true);
    Manager.ShowInstructions(Prompt);
    TutorialManager::Freeze();
    kunaiThrown = false;
}

void KunaiPractice::OnThrowEvent(engine::Vec2 touch) {
    if (kunaiThrown || !TutorialManager::Near(Manager.FirstKunaiTarget, touch)) return;
    kunaiThrown = true;
    Manager.Accept(Manager.FirstKunaiTarget);
    watch.Begin();
    if (Hero* hero = Hero::Inst) hero->CurrentState()->ThrowEvent(touch);
    kills = enemy::Enemy::OnAnyKilled().SubscribeScoped([this](enemy::Enemy& e) { EnemyKilled(e); });
}

void KunaiPractice::EnemyKilled(enemy::Enemy&) {
    Manager.KunaiCounterInfo.Start();
}

void KunaiPractice::OnUpdate() {
    // Missed stops the watch when it returns true, so Rearm runs once for each failed throw.
    if (kunaiThrown && watch.Missed()) Rearm();
}

void KunaiPractice::Rearm() {
    kills.Release();
    kunaiThrown = false;
    TutorialManager::GiveKunaiBack();
    TutorialManager::Show(Manager.FirstKunaiTarget, true);
    TutorialManager::Freeze();
}

void KunaiPractice::OnExit() {
    kills.Release();
    watch.Stop();
    Manager.DismissInstructions();
}

}  // namespace tutorial
