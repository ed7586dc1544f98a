#pragma once
// AttemptingToDashAtShieldEnemy: at the guide point the game stands still until the player holds
// the shield enemy; the dash is turned away by the shield and the enemy strikes back. Once the
// hit is over an arrow shows the firefly it cost, and a tap goes on to the escape.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/tutorial/TutorialState.h"

class Pointer;

namespace tutorial {

class AttemptingToDashAtShieldEnemy : public TutorialState {
public:
    using TutorialState::TutorialState;
    static constexpr const char* Prompt = "Try dashing through the shield enemy.";
    static constexpr const char* HitPrompt = "Oh no! You got hit, and you lost 1 Firefly!";
    static constexpr float FireflyPointerAngle = 90;

    const char* Name() const override { return "AttemptingToDashAtShieldEnemy"; }
    void OnEnter() override;
    void OnExit() override;
    void OnGuide() override;
    void OnDashEvent(engine::Vec2 touch) override;
    void OnThrowEvent(engine::Vec2 touch) override;

    bool DashDone() const { return dashDone; }
    bool ShowsFirefly() const { return shownFirefly; }

private:
    void HeroHit();

    bool dashDone = false;
    bool guided = false;
    bool shownFirefly = false;
    engine::Handle<::Pointer> fireflyPointer;
    engine::Subscription hits;
};

}  // namespace tutorial
