#pragma once
// LineUI: a straight line on the interface, drawn as a thin rectangle stretched and turned
// between two points. The skill tree joins each node to the one it needs with one of these.
// The template ("LineUI" in the resources) pivots the rectangle on its left edge's middle, so
// the line starts exactly at its anchored position.
#include "engine/core/Math.h"
#include "game/persistence/BaseResource.h"

class LineUI : public BaseResource<LineUI> {
public:
    static constexpr const char* TypeName = "LineUI";

    /// Runs the line from `pos` to `target` (anchored positions in the line's parent); its
    /// thickness stays as it is.
    void Set(engine::Vec2 pos, engine::Vec2 target);
};
