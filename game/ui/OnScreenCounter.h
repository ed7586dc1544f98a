#pragma once
// OnScreenCounter: counts its entity among the enemies in the camera's view while it is there.
// The camera lets the hero run ahead while the count is above 0, and the music hears it as the
// "EnemyCount" parameter. Switched off (a falling enemy) or put away, it stops counting at once;
// switched on again, it counts afresh from its next frame. Every new scene starts at 0.
#include "engine/core/Component.h"

class OnScreenCounter : public engine::Component {
public:
    /// Counted entities in view now, over every counter.
    static int Counter;

    bool IsCounted() const { return isCounted; }

    void Update() override;
    void OnDisable() override;

private:
    void Count(bool inside);
    static void Report();

    bool isCounted = false;
};
