#include "engine/core/SceneReset.h"

namespace engine {

SceneReset::SceneReset(Fn fn) {
    if (fn) Registered().push_back(fn);
}

void SceneReset::RunAll() {
    for (Fn fn : Registered()) fn();
}

std::vector<SceneReset::Fn>& SceneReset::Registered() {
    // Function-local, so registrations made during static start-up always find it built.
    static std::vector<Fn> resets;
    return resets;
}

}  // namespace engine
