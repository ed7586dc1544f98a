#include "game/anim/Repeat.h"

namespace Zindles {

// An endless repeat has no length an enclosing sequence could add up, so it counts as 0 rather
// than as a negative number that would shorten its parent.
Repeat::Repeat(MacroPtr macro, int interval)
    : Zindles::Macro(macro && interval > 0 ? macro->Duration * static_cast<float>(interval) : 0),
      Macro(std::move(macro)),
      Interval(interval) {}

std::shared_ptr<Repeat> Repeat::Using(MacroPtr macro, int interval) {
    return std::make_shared<Repeat>(std::move(macro), interval);
}

std::shared_ptr<Repeat> Repeat::Times(int times) {
    Interval = times;
    return std::static_pointer_cast<Repeat>(shared_from_this());
}

std::shared_ptr<Repeat> Repeat::Forever() {
    Interval = 0;
    return std::static_pointer_cast<Repeat>(shared_from_this());
}

engine::Routine Repeat::Routine(engine::Component& runner) {
    return Run(KeepAlive(), runner);
}

engine::Routine Repeat::Run(MacroPtr keep, engine::Component& runner) {
    if (!Macro) co_return;
    const int runs = Interval;
    if (runs > 0) {
        for (int done = 0; done < runs; ++done) co_await Macro->Start(runner);
        co_return;
    }
    for (;;) {
        engine::RoutineHandle run = Macro->Start(runner);
        // A step that ends inside its own start would spin here for ever within one frame;
        // give the frame back before running it again.
        if (run.Done())
            co_await engine::NextFrame{};
        else
            co_await run;
    }
}

}  // namespace Zindles
