/*
 * Lets a dash at the BadDash marker through, then explains the hit that follows. OnGuide freezes
 * the game, OnDashEvent passes the accepted touch to the hero and listens for the end of a hit,
 * and HeroHit freezes again with the firefly prompt. From then on a tap starts EscapingEnemyRange.
 */
#include "game/tutorial/AttemptingToDashAtShieldEnemy.h"

#include "engine/core/Entity.h"
#include "game/fireflies/FirefliesController.h"
#include "game/fireflies/Firefly.h"
#include "game/hero/Hero.h"
#include "game/tutorial/Pointer.h"
#include "game/tutorial/TutorialManager.h"

namespace tutorial {

void AttemptingToDashAtShieldEnemy::OnEnter() {
    dashDone = false;
    guided = false;
    shownFirefly = false;
}

void AttemptingToDashAtShieldEnemy::OnGuide() {
    if (guided) return;
    guided = true;
    Manager.ShowInstructions(Prompt);
    TutorialManager::Show(Manager.BadDash, true);
    TutorialManager::Freeze();
}

void AttemptingToDashAtShieldEnemy::OnDashEvent(engine::Vec2 touch) {
    Hero* hero = Manager.Take(Manager.BadDash, touch, dashDone);
    if (!hero) return;
    hero->DashEvent(touch);
    // Subscribed only once the dash is accepted, so a hit that ended earlier does not count as the
    // lesson.
    hits = hero->GettingHit.End.SubscribeScoped([this] { HeroHit(); });
}

void AttemptingToDashAtShieldEnemy::HeroHit() {
    // One hit is the lesson; a second before the player answers changes nothing.
    if (shownFirefly) return;
    shownFirefly = true;
    Manager.DismissInstructions();
    Manager.ShowInstructions(HitPrompt);
    if (const Hero* hero = Hero::Inst; hero && hero->HealthAndDashes)
        if (Firefly* last = hero->HealthAndDashes->Fireflies().LastOne())
            fireflyPointer = Pointer::Create(last->GetEntity(), FireflyPointerAngle);
    TutorialManager::Freeze();
}

void AttemptingToDashAtShieldEnemy::OnThrowEvent(engine::Vec2) {
    // Taps before the hit has been explained are ignored.
    if (shownFirefly) Manager.EscapingEnemyRange.Start();
}

void AttemptingToDashAtShieldEnemy::OnExit() {
    // No arrow exists if the hit never came or no firefly was left.
    if (::Pointer* arrow = fireflyPointer.Get()) arrow->Destroy();
    fireflyPointer.Reset();
    Manager.DismissInstructions();
    hits.Release();
}

}  // namespace tutorial
