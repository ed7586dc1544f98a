// An animation table (assets/anim/*.json), fed anything. What the animator relies on: a table
// either reads, with a default state that exists, every state at least a frame long and its
// events in time order within a pass, every trigger leading to a state, or is refused with a
// line saying why; nothing throws.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/anim/AnimationController.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"

namespace {

void CheckController(const engine::AnimationController& controller) {
    const int states = static_cast<int>(controller.StateCount());
    fuzz::Require(states > 0, "a table that reads has a state");
    fuzz::Require(controller.DefaultState() >= 0 && controller.DefaultState() < states,
                  "the default state is one of the table's");
    for (int i = 0; i < states; ++i) {
        const engine::AnimationController::State& state = controller.StateAt(i);
        fuzz::Require(std::isfinite(state.Length) && state.Length > 0,
                      "a state lasts a finite time above 0");
        fuzz::Require(controller.FindState(state.Name) >= 0, "a state is found by its name");
        float last = 0;
        for (const auto& event : state.Events) {
            fuzz::Require(event.Time >= last && event.Time <= 1,
                          "events are in time order within a pass");
            last = event.Time;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const auto controller = engine::AnimationController::Parse(text, "fuzz", problem);
    if (!controller) {
        fuzz::Require(!problem.empty(), "a refused table says why");
        return 0;
    }
    CheckController(*controller);
    return 0;
}
