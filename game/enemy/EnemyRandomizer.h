#pragma once
// EnemyRandomizer: a place on a platform's enemy setup where an enemy may stand. Every time its
// setup is placed it rolls whether anyone shows up and, if so, which of its kinds: a draw of a
// kind the level has not unlocked yet passes its turn to the next unlocked kind in the list. The
// enemy is placed under the setup, so it goes back to the pool with its platform; the marker
// keeps nothing of it.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Template;
}

namespace enemy {

class EnemyRandomizer : public engine::Component {
public:
    // settings
    /// The candidate kinds (pooled enemy, spore or cage templates); must not be empty.
    std::vector<engine::Template*> Types;
    /// The chance that nobody shows up, from 0 to 1.
    float DisableChance = 0;
    /// Every kind may show up, whatever the level.
    bool IgnoreLevel = false;
    /// The most instances the pool may hold of the kind drawn (0: no bound); a marker whose
    /// kind is all out and at the bound stays empty.
    std::size_t MostOfAKind = 0;

    /// The kind a draw of index `drawn` settles on at `level`, or -1 when every kind is locked.
    int Pick(int drawn, int level) const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;

private:
    bool Unlocked(std::size_t i, int level) const;
};

}  // namespace enemy
