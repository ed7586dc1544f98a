#pragma once
// ActiveChance: a piece of scenery that is there only by chance. The draw is made once, before the
// entity's first frame: a pooled platform keeps what it drew each time it comes back.
#include "engine/core/Component.h"

class ActiveChance : public engine::Component {
public:
    /// How likely the entity stays (0 never, 1 always).
    float Chance = 1;

    void Start() override;
};
