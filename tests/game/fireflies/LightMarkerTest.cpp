// The light marker: its idle turn, the flare when what it marks is taken, and a clean start
// each time its entity is switched on again.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/fireflies/LightMarker.h"

namespace {

// The entity is built switched off, so its half size and its sprite are in place before the marker
// first wakes, and one frame then runs before any test measures.
class LightMarkerTest : public ::testing::Test {
protected:
    LightMarkerTest() {
        entity = scene.CreateEntity("glow", nullptr, false);
        entity->SetLocalScale({0.5f, 0.5f, 1});
        sprite = entity->AddComponent<engine::SpriteRenderer>();
        marker = entity->AddComponent<LightMarker>();
        entity->SetActive(true);
        Frames(1);
    }
    // The time scale is global, so it is put back here even when an expectation in the pause test
    // fails.
    ~LightMarkerTest() override { engine::Time::SetScale(1); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }
    /// Degrees turned over the next `frames` frames.
    float Turned(int frames) {
        const float before = entity->LocalRotation();
        Frames(frames);
        return entity->LocalRotation() - before;
    }

    engine::Scene scene;
    engine::Entity* entity = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    LightMarker* marker = nullptr;
};

TEST_F(LightMarkerTest, TurnsAQuarterASecondAndFourTimesFasterWhileItFlaresThenStands) {
    EXPECT_NEAR(Turned(60), 90, 0.5f);
    marker->Activate(1);
    // Four times 90 degrees a second is 360, so half a second, 30 frames, turns it 180.
    EXPECT_NEAR(Turned(30), 180, 1);
    // The size runs from 0.5 to three times that, 1.5, so the middle of the flare is 1.
    EXPECT_NEAR(entity->LocalScale().x, 1, 0.05f) << "half-way to three times its size";
    EXPECT_NEAR(sprite->MaterialColor.a, 0.5f, 0.05f);
    // 30 + 32 is 62 frames, two more than the one-second flare needs, so rounding in the frame
    // times cannot leave it unfinished.
    Frames(32);
    EXPECT_TRUE(marker->Done());
    EXPECT_NEAR(entity->LocalScale().x, 1.5f, 1e-4f);
    EXPECT_NEAR(sprite->MaterialColor.a, 0, 1e-4f);
    EXPECT_EQ(Turned(60), 0);
}

TEST_F(LightMarkerTest, ASecondFlareDuringOrAfterTheFirstDoesNothing) {
    marker->Activate(1);
    Frames(30);
    marker->Activate(1);
    // A flare restarted at frame 30 would run until frame 90, so being done by frame 62 proves the
    // second call was ignored.
    Frames(32);
    EXPECT_TRUE(marker->Done()) << "the first flare's end stands";
    marker->Activate(1);
    EXPECT_EQ(Turned(30), 0);
    EXPECT_NEAR(entity->LocalScale().x, 1.5f, 1e-4f);
}

TEST_F(LightMarkerTest, SwitchedOffAndOnItStartsAtItsOwnSizeOpaqueAndTurningSlowly) {
    marker->Activate(1);
    Frames(20);
    entity->SetActive(false);
    // The size is already back while the entity is off, before it is switched on again.
    EXPECT_NEAR(entity->LocalScale().x, 0.5f, 1e-5f);
    entity->SetActive(true);
    EXPECT_FALSE(marker->Activated());
    EXPECT_EQ(sprite->MaterialColor.a, 1);
    EXPECT_NEAR(Turned(60), 90, 0.5f);
}

TEST_F(LightMarkerTest, ARealTimeMarkerTurnsThroughAPause) {
    marker->Realtime = true;
    engine::Time::SetScale(0);
    EXPECT_NEAR(Turned(60), 90, 0.5f);
    // The flag takes effect on a running marker, with no need to switch it off and on.
    marker->Realtime = false;
    EXPECT_EQ(Turned(60), 0);
}

}  // namespace
