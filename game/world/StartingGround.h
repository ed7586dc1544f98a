#pragma once
// StartingGround: a platform on which the hero waits between runs (the menu platform).
#include "engine/core/Entity.h"
#include "game/world/Ground.h"

class StartingGround : public Ground {
public:
    /// From the platform's position to the point where the hero stands.
    engine::Vec3 StartingOffset{};

    /// The point the autopilot brings the hero back to.
    engine::Vec3 StartingPosition() const { return GetEntity().Position() + StartingOffset; }
};
