#pragma once
// DashingInstruction: three dashes at the platform's dash targets. At the guide point the game
// stands still until the player holds the first target; after that dash an arrow shows the
// firefly that pays for a dash in the air, a tap brings up the second target, and the third
// kills an enemy on the way.
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/tutorial/TutorialState.h"

class Pointer;
namespace engine {
class Entity;
}

namespace tutorial {

class DashingInstruction : public TutorialState {
public:
    using TutorialState::TutorialState;
    static constexpr const char* HoldPrompt = "HOLD on the screen to DASH.";
    static constexpr const char* FireflyPrompt =
        "While in the air, you can dash again using a Firefly.";
    static constexpr const char* AirDashPrompt = "HOLD here again to perform an AIR DASH.";
    static constexpr const char* KillPrompt =
        "You still got another Firefly, dash here to kill that enemy.";
    /// The firefly's arrow stands above it.
    static constexpr float FireflyPointerAngle = 90;

    const char* Name() const override { return "DashingInstruction"; }
    void OnEnter() override;
    void OnExit() override;
    void OnGuide() override;
    void OnDashEvent(engine::Vec2 touch) override;
    void OnThrowEvent(engine::Vec2 touch) override;

    int DashIndex() const { return dashIndex; }
    bool AwaitingDash() const { return awaitingDash; }

private:
    void DashComplete();
    engine::Entity* CurrentTarget() const;
    void DestroyPointer();

    int dashIndex = 0;
    bool awaitingDash = false;
    /// A dash was let through and has not yet ended in a fall: a stumble over a seam is no
    /// dash's end.
    bool dashing = false;
    bool guided = false;
    engine::Handle<::Pointer> pointer;
    engine::Subscription falls;
};

}  // namespace tutorial
