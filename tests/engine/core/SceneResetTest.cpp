#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneReset.h"

namespace {

// A running count that a scene's run owns, as a swarm's bob index is.
int started = 0;
const engine::SceneReset startedReset{[] { started = 0; }};

TEST(SceneResetTest, EveryNewSceneStartsTheStateItsRunOwnsAfresh) {
    for (int scene = 0; scene < 2; ++scene) {
        engine::Scene s;
        EXPECT_EQ(started, 0) << "scene " << scene;
        started += 3;
    }
}

}  // namespace
