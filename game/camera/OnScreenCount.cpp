#include "game/camera/OnScreenCount.h"

#include "engine/core/SceneReset.h"

namespace {
// The enemies of the last scene are not in this one's view.
const engine::SceneReset valueReset{[] { OnScreenCount::Value = 0; }};
}  // namespace

int OnScreenCount::Count() {
    return Value;
}
