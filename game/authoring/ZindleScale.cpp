#include "game/authoring/ZindleScale.h"

#include "game/anim/Scale.h"

namespace Zindles::Assets {

std::shared_ptr<Zindles::Macro> ZindleScale::BuildMacro() {
    return Zindles::Scale::To(Target, Duration)->Realtime(Realtime);
}

}  // namespace Zindles::Assets
