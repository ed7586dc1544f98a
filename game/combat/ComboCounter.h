#pragma once
// ComboCounter: kills since the hero last touched the ground or was hit. Each kill in the
// running combo makes further hits stronger; finished combos count toward the combo goal.
#include "engine/core/Event.h"
#include "game/core/MonoSingleton.h"

class ComboCounter : public MonoSingleton<ComboCounter> {
public:
    /// Raised after each counted kill.
    engine::Event<> ComboChange;
    /// Kills in the current combo.
    int KillCount = 0;

    /// Combos of at least two kills finished in this play, the running one included once it
    /// has two kills.
    int TotalCombo() const { return totalCombo + (KillCount > 1 ? 1 : 0); }

private:
    int totalCombo = 0;
};
