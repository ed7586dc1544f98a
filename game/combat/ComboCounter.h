#pragma once
// ComboCounter: kills since the hero last touched the ground or was hit. Each kill in the
// running combo makes further hits stronger; from the second kill on the count floats above
// the victim ("x2", "x3", ...), and finished combos count toward the combo goal.
#include <vector>

#include "engine/core/Event.h"
#include "game/core/MonoSingleton.h"

namespace enemy {
class Enemy;
}

class ComboCounter : public MonoSingleton<ComboCounter> {
public:
    /// Seconds a combo count floats above its kill.
    static constexpr float TextDuration = 2;
    /// With the buff skill, each kill of the combo adds this to the chance of a powerup.
    static constexpr float BuffChancePerKill = 0.2f;

    ComboCounter();

    /// Raised after each counted kill.
    engine::Event<> ComboChange;
    /// Kills in the current combo.
    int KillCount = 0;

    /// Combos of at least two kills finished in this play, the running one included once it
    /// has two kills.
    int TotalCombo() const { return totalCombo + (KillCount > 1 ? 1 : 0); }
    /// Combos of at least two kills that have ended in this play.
    int FinishedCombos() const { return totalCombo; }

    // reactions (subscribed before the first frame)
    /// Counts a kill unless the fireflies' revenge made it.
    void OnKill(enemy::Enemy& killed);
    /// The hero landed, ran on, left the dive or was hit: a combo of two or more is finished.
    void ResetCombo();

    void Start() override;
    void OnDestroy() override;

private:
    void ShowCount(const enemy::Enemy& killed) const;
    /// With the buff skill, a combo may summon a powerup where the kill fell.
    void MaySummonBuff(enemy::Enemy& killed) const;

    int totalCombo = 0;
    std::vector<engine::Subscription> subscriptions;
};
