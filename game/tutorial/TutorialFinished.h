#pragma once
// TutorialFinished: the end of the tutorial. Once it is current, every gesture and guide point
// is ignored.
#include "game/tutorial/TutorialState.h"

namespace tutorial {

class TutorialFinished : public TutorialState {
public:
    using TutorialState::TutorialState;
    const char* Name() const override { return "TutorialFinished"; }
};

}  // namespace tutorial
