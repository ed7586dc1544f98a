#pragma once
// ZindleWait: an authored pause, always on game time.
#include "game/authoring/ZindleAction.h"

namespace Zindles::Assets {

class ZindleWait : public ZindleAction {
protected:
    std::shared_ptr<Zindles::Macro> BuildMacro() override;
};

}  // namespace Zindles::Assets
