#pragma once
// ZindleFade: an authored step that fades its entity's alpha to Target.
#include "game/anim/Fade.h"
#include "game/authoring/ZindleAction.h"

namespace Zindles::Assets {

class ZindleFade : public ZindleAction {
public:
    /// The alpha to reach.
    float Target = 0;
    /// What on the entity fades.
    Zindles::Fade::Types Type = Zindles::Fade::Types::Sprite;

protected:
    std::shared_ptr<Zindles::Macro> BuildMacro() override;
};

}  // namespace Zindles::Assets
