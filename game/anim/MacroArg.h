#pragma once
#include <initializer_list>
#include <vector>
// MacroArg: one entry of a macro list, so lists read like the effect they describe:
//   Chain::Sequence({ grow, 0.5f, [&] { Hide(); }, Fade::To(1, 0.5f) })
// A number becomes a Wait of that many seconds, an action a DynamicMacro, a macro stays itself.
#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "game/anim/Macro.h"

namespace Zindles {

class MacroArg {
public:
    MacroArg(float delaySeconds);            // NOLINT: a bare delay in a list is a Wait
    MacroArg(double delaySeconds);           // NOLINT
    MacroArg(int delaySeconds);              // NOLINT
    MacroArg(std::function<void()> action);  // NOLINT: a bare action is a DynamicMacro

    template <class M>
    requires std::derived_from<M, Macro> MacroArg(std::shared_ptr<M> macro)
        : value(std::move(macro)) {}  // NOLINT

    template <class F>
    requires(std::is_invocable_r_v<void, F&> && !std::is_same_v<std::decay_t<F>, MacroArg> &&
             !std::is_same_v<std::decay_t<F>, std::function<void()>> &&
             !std::is_arithmetic_v<std::decay_t<F>>) MacroArg(F&& action)
        : MacroArg(std::function<void()>(std::forward<F>(action))) {}  // NOLINT

    const MacroPtr& Get() const { return value; }
    /// The macros of a written list, in order.
    static std::vector<MacroPtr> Unwrap(std::initializer_list<MacroArg> args);

private:
    MacroPtr value;
};

}  // namespace Zindles
