#pragma once
// ZindleMove: an authored step that moves its entity to a local position.
#include "engine/core/Math.h"
#include "game/authoring/ZindleAction.h"

namespace Zindles::Assets {

class ZindleMove : public ZindleAction {
public:
    /// The local position to reach.
    engine::Vec3 Target{0, 0, 0};

protected:
    std::shared_ptr<Zindles::Macro> BuildMacro() override;
};

}  // namespace Zindles::Assets
