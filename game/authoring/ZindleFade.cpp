/*
 * Builds the fade macro from the settings as they stand at Awake.
 */
#include "game/authoring/ZindleFade.h"

namespace Zindles::Assets {

std::shared_ptr<Zindles::Macro> ZindleFade::BuildMacro() {
    return Zindles::Fade::To(Target, Duration)->Using(Type)->Realtime(Realtime);
}

}  // namespace Zindles::Assets
