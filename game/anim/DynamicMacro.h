#pragma once
// DynamicMacro: an action that runs the moment its step is reached and takes no time.
#include <functional>
#include <memory>

#include "game/anim/Macro.h"

namespace Zindles {

class DynamicMacro : public Macro {
public:
    using Action = std::function<void()>;

    explicit DynamicMacro(Action runnable);
    static std::shared_ptr<DynamicMacro> Using(Action runnable);

    engine::Routine Routine(engine::Component& runner) override;

    const Action Runnable;

private:
    engine::Routine Run(MacroPtr keep);
};

}  // namespace Zindles
