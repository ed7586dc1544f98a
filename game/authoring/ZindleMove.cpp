#include "game/authoring/ZindleMove.h"

#include "game/anim/Move.h"

namespace Zindles::Assets {

std::shared_ptr<Zindles::Macro> ZindleMove::BuildMacro() {
    return Zindles::Move::To(Target, Duration)->Realtime(Realtime);
}

}  // namespace Zindles::Assets
