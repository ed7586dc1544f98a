#pragma once
// LoadingScreen: covers the screen at launch. Once the game is ready it either offers the start
// menu or, for a player who has not bought the first skill yet, starts the tutorial as soon as
// sign-in has finished; then it fades away and stays in place, unseen.
//
// A run started from the command line (--start) holds the screen: the cover goes at once, and
// it neither starts the tutorial nor offers the menu until that play has ended.
#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class PanelGroup;
}
namespace Zindles {
class Fade;
}

class LoadingScreen : public MonoSingleton<LoadingScreen> {
public:
    /// Seconds of game time the cover takes to fade away.
    static constexpr float FadeSeconds = 0.6f;
    /// Seconds after start-up before a returning player is offered the menu.
    static constexpr float MenuDelay = 1;
    /// Seconds after sign-in before a new player's tutorial starts.
    static constexpr float TutorialDelay = 0.1f;

    /// The cover's panel (on this entity).
    engine::Handle<engine::PanelGroup> PanelGroup;

    /// Holds the launch until the play started from the command line has ended.
    void HoldUntilPlayEnds();
    /// The cover is still up: it has not begun to fade away (a held launch shows none).
    bool Up() const { return !completing && !held; }

    /// Ends the loading screen: after `delay` seconds the start menu is offered at every return to
    /// the waiting hero from now on, `followupAction` runs, and the cover fades away.
    void LoadingComplete(std::function<void()> followupAction, float delay);

    void Start() override;
    void OnDestroy() override;

private:
    void Launch();
    void Complete();

    bool held = false;
    bool launched = false;
    bool completing = false;
    engine::Subscription authSubscription;
    engine::Subscription stopSubscription;
    engine::Subscription waitingSubscription;  // a held launch waits for the hero's return
    engine::Subscription menuSubscription;     // the start menu at every return after that
    std::function<void()> followup;
    std::shared_ptr<Zindles::Fade> fadeOut;
};
