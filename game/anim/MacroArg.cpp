#include "game/anim/MacroArg.h"

#include "game/anim/DynamicMacro.h"
#include "game/anim/Wait.h"

namespace Zindles {

MacroArg::MacroArg(float delaySeconds) : value(Wait::For(delaySeconds)) {}
MacroArg::MacroArg(double delaySeconds) : MacroArg(static_cast<float>(delaySeconds)) {}
MacroArg::MacroArg(int delaySeconds) : MacroArg(static_cast<float>(delaySeconds)) {}
MacroArg::MacroArg(std::function<void()> action) : value(DynamicMacro::Using(std::move(action))) {}

}  // namespace Zindles
