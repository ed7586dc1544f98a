#pragma once
// Starter: the tutorial's first lesson: a welcome until the hero reaches the first guide point.
#include "game/tutorial/TutorialState.h"

namespace tutorial {

class Starter : public TutorialState {
public:
    using TutorialState::TutorialState;
    static constexpr const char* Welcome = "Welcome to Velmora!";
    const char* Name() const override { return "Starter"; }
    void OnEnter() override;
    void OnExit() override;
    void OnGuide() override;
};

}  // namespace tutorial
