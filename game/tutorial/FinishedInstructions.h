#pragma once
// FinishedInstructions: the field lessons are over: the tutorial run ends as won (the victory
// screen follows), and once the start menu is back the skill lesson teaches the first purchase,
// unless Steal is already bought (the tutorial replayed from the menu).
#include "engine/core/Event.h"
#include "game/tutorial/TutorialState.h"

namespace tutorial {

class FinishedInstructions : public TutorialState {
public:
    using TutorialState::TutorialState;
    const char* Name() const override { return "FinishedInstructions"; }
    void OnEnter() override;
    void OnExit() override;

    /// The start menu has come up again after the run.
    void StartMenuReady();

private:
    engine::Subscription menuReady;
};

}  // namespace tutorial
