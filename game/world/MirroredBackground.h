#pragma once
// MirroredBackground: a backdrop tile that never runs out. A mirrored copy is laid beside it, so
// the two meet edge to edge, and whichever tile the camera has left behind jumps ahead of the
// other: the camera always stands between the two.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Entity;
}

class MirroredBackground : public engine::Component {
public:
    // settings
    /// The tile: an entity with a sprite renderer, whose sprite's pivot is its centre line.
    engine::Handle<engine::Entity> Background;
    /// Room between the two tiles.
    float Padding = 0;
    /// Mirror the copy, so the tiles' ends match however the picture ends.
    bool Flip = true;

    /// The tile laid beside the original, made before the first frame.
    engine::Entity* Copy() const { return copy.Get(); }
    /// Width of one tile in world units.
    float Width() const { return width; }

    void Start() override;
    void Update() override;

private:
    engine::Entity* MakeCopy(engine::Entity& tile) const;

    engine::Handle<engine::Entity> orig;
    engine::Handle<engine::Entity> copy;
    float width = 0;
};
