/*
 * Builds the authored pause as a wait macro lasting its Duration.
 */
#include "game/authoring/ZindleWait.h"

#include "game/anim/Wait.h"

namespace Zindles::Assets {

std::shared_ptr<Zindles::Macro> ZindleWait::BuildMacro() {
    return Zindles::Wait::For(Duration);
}

}  // namespace Zindles::Assets
