/*
 * Converts each list entry to a macro as its MacroArg is constructed, leaving Unwrap only pointers
 * to collect.
 */
#include "game/anim/MacroArg.h"

#include "game/anim/DynamicMacro.h"
#include "game/anim/Wait.h"

namespace Zindles {

MacroArg::MacroArg(float delaySeconds) : value(Wait::For(delaySeconds)) {}
MacroArg::MacroArg(double delaySeconds) : MacroArg(static_cast<float>(delaySeconds)) {}
MacroArg::MacroArg(int delaySeconds) : MacroArg(static_cast<float>(delaySeconds)) {}
MacroArg::MacroArg(std::function<void()> action) : value(DynamicMacro::Using(std::move(action))) {}

std::vector<MacroPtr> MacroArg::Unwrap(std::initializer_list<MacroArg> args) {
    std::vector<MacroPtr> out;
    out.reserve(args.size());
    // Elements of an initializer_list are const, so the pointers are copied, not moved. Null
    // macros pass through unfiltered.
    for (const MacroArg& a : args) out.push_back(a.Get());
    return out;
}

}  // namespace Zindles
