/*
 * Shakes a camera that has nothing else moving it and measures how far and for how many frames it
 * leaves its resting place. Hits come in by direct calls or through the enemies' damage event, and
 * FramesShaken then plays two seconds and reports the length. The random seed and the time scale
 * are program-wide, so tests that depend on them set them first.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "game/camera/CamShake.h"
#include "game/enemy/Enemy.h"

namespace {

constexpr double Frame = 1.0 / 60;
// No coordinate is zero, so a jolt written as a position instead of added to one would show.
const engine::Vec3 Rest{4, 2, -10};

class CamShakeTest : public ::testing::Test {
protected:
    CamShakeTest() {
        engine::Random::Seed(11);
        camera = scene.CreateEntity("camera", nullptr, false);
        camera->SetPosition(Rest);
        camera->AddComponent<engine::Camera>()->IsMain = true;
        shake = camera->AddComponent<CamShake>();
        camera->SetActive(true);
        Frames(30);  // the start-up jolt is over
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(Frame);
    }
    bool AtRest() const { return engine::Vec3::Distance(camera->Position(), Rest) < 1e-4f; }
    /// Frames until the camera is back at rest for good, checking every jolt on the way.
    int FramesShaken() {
        // Notes the last frame found away from rest, so a jolt that happens to be tiny does not
        // end the count early. Gives 0 if the camera never moved; a shake longer than 120 frames
        // would be cut off.
        int shaken = 0;
        for (int i = 0; i < 120; ++i) {
            Frames(1);
            const engine::Vec3 jolt = camera->Position() - Rest;
            EXPECT_LE(jolt.Length(), shake->Magnitude + 1e-4f);
            if (!AtRest()) shaken = i + 1;
        }
        return shaken;
    }

    engine::Scene scene;
    engine::Entity* camera = nullptr;
    CamShake* shake = nullptr;
};

TEST_F(CamShakeTest, StartsStillAfterItsFirstJolt) {
    EXPECT_TRUE(AtRest());
    EXPECT_FALSE(shake->Shaking());
}

TEST_F(CamShakeTest, EachKindOfHitShakesForItsOwnLength) {
    // Enemy hits arrive the way the game reports them: an enemy's class-wide damage event.
    enemy::Enemy* struck =
        scene.CreateEntity("struck", nullptr, false)->AddComponent<enemy::Enemy>();
    struct Case {
        const char* what;
        bool heroHit;
        DamageType by;
        float seconds;
    };
    const Case cases[] = {
        {"hero hit", true, DamageType::Dash, 0.6f},
        {"firefly link", false, DamageType::FireflyLink, 0.6f},
        {"dash", false, DamageType::Dash, 0.1f},
        {"kunai", false, DamageType::Projectile, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.heroHit) {
            shake->OnHeroHit();
        } else {
            // Set before the event is raised, because the event hands over just the enemy and the
            // kind of damage has to be read from it.
            struck->DamagedBy = c.by;
            enemy::Enemy::OnAnyDamaged().Raise(*struck);
        }
        EXPECT_NEAR(FramesShaken(), c.seconds * 60, 1.5);
        EXPECT_TRUE(AtRest());
    }
}

TEST_F(CamShakeTest, AShortHitDuringALongShakeCutsItShort) {
    shake->OnHeroHit();
    Frames(3);
    shake->OnEnemyDamaged(DamageType::Dash);
    // 33 of the long shake's 36 frames were left; the dash's 0.1 s replaces them with 6.
    EXPECT_NEAR(FramesShaken(), 6, 1.5);
}

TEST_F(CamShakeTest, ShakesOnRealTimeThroughSlowMotion) {
    engine::Time::SetScale(0.05f);
    shake->OnHeroHit();
    // On game time, 0.6 s at a scale of 0.05 would take 720 frames and fill the whole count of
    // 120.
    const int shaken = FramesShaken();
    engine::Time::SetScale(1);
    EXPECT_NEAR(shaken, 36, 1.5);
}

TEST_F(CamShakeTest, TheSameSeedGivesTheSameJolts) {
    auto record = [this] {
        engine::Random::Seed(99);
        shake->OnHeroHit();
        std::vector<engine::Vec3> seen;
        for (int i = 0; i < 10; ++i) {
            Frames(1);
            seen.push_back(shake->CurrentJolt());
        }
        // Outlasts the rest of the 36-frame shake, so the second recording also starts from rest.
        Frames(60);
        return seen;
    };
    const std::vector<engine::Vec3> first = record();
    EXPECT_EQ(record(), first);
    // Two recordings of one unchanging jolt would also be equal; this rules that out.
    EXPECT_NE(first[0], first[1]);
}

TEST_F(CamShakeTest, SwitchingTheCameraOffMidJoltLeavesItWhereItWas) {
    shake->OnHeroHit();
    Frames(2);
    ASSERT_FALSE(AtRest());
    camera->SetActive(false);
    EXPECT_TRUE(AtRest());
    Frames(60);
    camera->SetActive(true);
    Frames(5);
    EXPECT_TRUE(AtRest()) << "the shake was over; one jolt on waking, taken back";
}

}  // namespace
