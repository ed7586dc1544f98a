#pragma once
// ZindleWait: an authored pause, always on game time.
#include "game/authoring/ZindleAction.h"

namespace Zindles::Assets {

class ZindleWait : public ZindleAction {
public:
    bool PlayedByStarter() const override { return true; }
    bool EndsAFrameAfterItsEnd() const override { return false; }

protected:
    std::shared_ptr<Zindles::Macro> BuildMacro() override;
};

}  // namespace Zindles::Assets
