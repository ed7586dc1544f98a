/*
 * Walks the player through three dashes: dashIndex picks the target, and awaitingDash tells
 * whether a hold or a tap is expected. OnDashEvent lets a hold near the current target through to
 * the hero, and the fall that ends the dash calls DashComplete, which sets up the next step.
 * Between the first and second dash OnThrowEvent has to take a tap.
 */
#include "game/tutorial/DashingInstruction.h"

#include "engine/core/Entity.h"
#include "game/fireflies/FirefliesController.h"
#include "game/fireflies/Firefly.h"
#include "game/hero/Hero.h"
#include "game/tutorial/Pointer.h"
#include "game/tutorial/TutorialManager.h"

namespace tutorial {

namespace {
/// An arrow over the firefly the hero would spend next (the last of its swarm).
Pointer* PointAtLastFirefly(float angle) {
    const Hero* hero = Hero::Inst;
    if (!hero || !hero->HealthAndDashes) return nullptr;
    Firefly* last = hero->HealthAndDashes->Fireflies().LastOne();
    return last ? Pointer::Create(last->GetEntity(), angle) : nullptr;
}
}  // namespace

void DashingInstruction::OnEnter() {
    if (Hero* hero = Hero::Inst)
        falls = hero->Falling.Event.SubscribeScoped([this] { DashComplete(); });
    dashIndex = 0;
    awaitingDash = true;
    dashing = false;
    guided = false;
}

engine::Entity* DashingInstruction::CurrentTarget() const {
    const auto& targets = Manager.DashTargets;
    const auto i = static_cast<std::size_t>(dashIndex);
    // Null past the end of the list, which makes OnDashEvent ignore the touch.
    return i < targets.size() ? targets[i] : nullptr;
}

void DashingInstruction::OnGuide() {
    // The lesson begins at the first guide point it meets; later ones find it under way.
    if (guided) return;
    guided = true;
    Manager.ShowInstructions(HoldPrompt);
    TutorialManager::Freeze();
    TutorialManager::Show(CurrentTarget(), true);
}

void DashingInstruction::OnDashEvent(engine::Vec2 touch) {
    engine::Entity* target = CurrentTarget();
    // awaitingDash stays true while a dash is under way, so it is the hidden target, no longer
    // active, that turns a second hold away.
    if (!awaitingDash || !target || !target->ActiveSelf() || !TutorialManager::Near(target, touch))
        return;
    Hero* hero = Hero::Inst;
    // Never a dash the hero has not got, as everywhere else.
    if (!hero || !hero->HealthAndDashes->CanDash()) return;
    TutorialManager::Show(target, false);
    TutorialManager::Unfreeze();
    dashing = true;
    // Queued first, so the target is already there when Dashing starts.
    hero->HealthAndDashes->QueueTarget(touch);
    hero->Dashing.Start();
}

void DashingInstruction::DashComplete() {
    if (!dashing) return;
    dashing = false;
    Manager.DismissInstructions();
    // dashIndex still names the dash that just ended: 0 waits for a tap, 1 goes straight on to the
    // third target, 2 moves to the next lesson.
    switch (dashIndex) {
        case 0:
            Manager.ShowInstructions(FireflyPrompt);
            pointer = PointAtLastFirefly(FireflyPointerAngle);
            TutorialManager::Freeze();
            awaitingDash = false;
            dashIndex = 1;
            break;
        case 1:
            Manager.ShowInstructions(KillPrompt);
            TutorialManager::Freeze();
            // Advanced before Show, because CurrentTarget reads it.
            dashIndex = 2;
            TutorialManager::Show(CurrentTarget(), true);
            break;
        default:
            Manager.AttemptingToDashAtShieldEnemy.Start();
            break;
    }
}

void DashingInstruction::OnThrowEvent(engine::Vec2) {
    if (awaitingDash) return;
    Manager.DismissInstructions();
    if (dashIndex != 1) return;
    DestroyPointer();
    Manager.ShowInstructions(AirDashPrompt);
    TutorialManager::Show(CurrentTarget(), true);
    awaitingDash = true;
}

void DashingInstruction::DestroyPointer() {
    if (::Pointer* arrow = pointer.Get()) arrow->Destroy();
    pointer.Reset();
}

void DashingInstruction::OnExit() {
    // The lesson can be left while a prompt holds the game still.
    TutorialManager::Unfreeze();
    falls.Release();
    DestroyPointer();
    Manager.DismissInstructions();
}

}  // namespace tutorial
