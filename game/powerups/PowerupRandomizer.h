#pragma once
// PowerupRandomizer: a spot in a setup where a powerup may stand. Each time its setup is placed
// on a platform it draws once, and with PresenceChance a random powerup of the run appears there,
// going back to the pool with the setup.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Template;
}

class PowerupRandomizer : public engine::Component {
public:
    /// The chance, from 0 to 1, that a powerup appears when the spot is placed.
    float PresenceChance = 0.3f;
    /// The kinds the spot was drawn up with (an author's check; play draws from the run's kinds).
    std::vector<engine::Template*> Types;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
};
