// The hit pause: how long time stands still and how it flows back, on real time; a cancel the
// pause menu follows; the tutorial's own pace; kills while time stands still.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "FightFixture.h"
#include "game/core/PauseClock.h"

namespace combattest {
namespace {

class AttackPauseTest : public FightFixture {
protected:
    /// The time scale after each of the next `n` frames.
    std::vector<float> Scales(int n) {
        std::vector<float> out;
        for (int i = 0; i < n; ++i) {
            Frames(1);
            out.push_back(engine::Time::Scale());
        }
        return out;
    }
    /// The first frame of `scales` at full speed, counted from 1.
    static int FullSpeedAt(const std::vector<float>& scales) {
        for (std::size_t i = 0; i < scales.size(); ++i)
            if (scales[i] >= 1) return static_cast<int>(i) + 1;
        return -1;
    }
};

TEST_F(AttackPauseTest, AHitOnAnEnemyStopsTimeAndEasesItBackOverAFewFramesOfRealTime) {
    StandInEnemy* enemy = EnemyAt({0, 0}, false, 500);
    KunaiInto(enemy);
    for (int i = 0; i < 10 && enemy->Hits.empty(); ++i) Frames(1);
    ASSERT_EQ(enemy->Hits.size(), 1u);
    EXPECT_EQ(engine::Time::Scale(), 0) << "still from the frame of the hit";
    const std::vector<float> s = Scales(15);
    // Then (d)^1.5 with d rising by one ninth a frame: 0.15 s of real time.
    for (int i = 1; i < 9; ++i)
        EXPECT_NEAR(s[static_cast<std::size_t>(i - 1)], std::pow(i / 9.0f, 1.5f), 0.02f) << i;
    EXPECT_NEAR(FullSpeedAt(s), 9, 1) << "about 0.15 s of real time";
    EXPECT_FALSE(pause->Pausing());
}

TEST_F(AttackPauseTest, LongerPausesHoldStillFirstThenEaseBackTheSameWay) {
    struct Case {
        const char* name;
        void (*ask)(AttackPause&);
        int stillFrames;  // frames of real time at scale 0, the asking frame's included
    };
    const Case cases[] = {
        {"a hit on the hero", [](AttackPause& p) { p.SlowDown(); }, 28},
        {"the dash finisher", [](AttackPause& p) { p.SlowTime(0.3f); }, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frames(1);
        c.ask(*pause);  // between frames: the next frame's first real sixtieth counts
        const std::vector<float> s = Scales(60);
        int still = 0;
        while (still < 60 && s[static_cast<std::size_t>(still)] == 0) ++still;
        EXPECT_NEAR(still, c.stillFrames - 1, 1);
        EXPECT_NEAR(FullSpeedAt(s) - still, 9, 1) << "the same 0.15-s ease";
        Frames(5);
    }
}

TEST_F(AttackPauseTest, ANewHitDuringAPauseReplacesWhatIsLeftOfIt) {
    pause->SlowDown();  // a long pause: 0.6 s
    Frames(20);
    ASSERT_EQ(engine::Time::Scale(), 0);
    StandInEnemy* enemy = EnemyAt({0, 0}, false, 500);
    enemy->TakeDamage(10, DamageType::Dash,
                      DamageSpot::Body);  // as a dash strikes, in the stillness
    EXPECT_NEAR(FramesUntilFullSpeed(), 9, 1) << "a short pause from here";
}

TEST_F(AttackPauseTest, AfterACancelThePauseLeavesTheMenusStillnessAlone) {
    pause->SlowDown();
    Frames(3);
    pause->Cancel();
    EXPECT_EQ(engine::Time::Scale(), 1);
    engine::Time::SetScale(0);  // the pause menu stops the game itself
    Frames(120);
    EXPECT_EQ(engine::Time::Scale(), 0);
    EXPECT_FALSE(pause->Pausing());

    engine::Time::SetScale(1);  // the menu closes; the next hit pauses as ever
    pause->SlowTime(0.15f);
    Frames(1);
    EXPECT_LT(engine::Time::Scale(), 1);
    EXPECT_GT(FramesUntilFullSpeed(), 0);
}

TEST_F(AttackPauseTest, WhileThePauseMenuHoldsTheTimeScaleHitsNeitherPauseNorWriteIt) {
    pause->SlowDown();
    Frames(3);
    // As the pause menu does: end the hit pause, take the scale, stop the game.
    pause->Cancel();
    PauseClock::HoldTimeScale(true);
    engine::Time::SetScale(0);
    StandInEnemy* enemy = EnemyAt({0, 0}, false, 500);
    const struct {
        const char* name;
        std::function<void()> hit;
    } hits[] = {
        {"a hit on the hero", [&] { pause->SlowDown(); }},
        {"a hit on an enemy", [&] { enemy->TakeDamage(10, DamageType::Dash, DamageSpot::Body); }},
        {"the dash finisher", [&] { pause->SlowTime(0.3f); }},
    };
    for (const auto& h : hits) {
        SCOPED_TRACE(h.name);
        h.hit();
        for (float scale : Scales(90)) ASSERT_EQ(scale, 0) << "under the popup";
        // The menu's resume ramp: whatever scale it sets stands.
        engine::Time::SetScale(0.37f);
        h.hit();
        for (float scale : Scales(30)) ASSERT_EQ(scale, 0.37f) << "during the ramp";
        engine::Time::SetScale(0);
    }
    EXPECT_FALSE(pause->Pausing());

    PauseClock::HoldTimeScale(false);  // the ramp has ended: the next hit pauses as ever
    engine::Time::SetScale(1);
    pause->SlowDown(*enemy);
    Frames(1);
    EXPECT_LT(engine::Time::Scale(), 1);
    EXPECT_GT(FramesUntilFullSpeed(), 0);
}

TEST_F(AttackPauseTest, InTheTutorialHitsLeaveTheTimeScaleAloneAndEachFrameEnds) {
    gm->TutorialMode = true;
    Frames(2);
    engine::Time::SetScale(0.5f);  // whatever pace the lesson set
    StandInEnemy* enemy = EnemyAt({0, 0}, false, 1);
    KunaiInto(enemy);
    // Headless, real time only moves between frames: a pause loop that never waits would
    // keep the next frame from ever returning. Each one must come back, and the asked-for
    // pause be used up.
    for (int i = 0; i < 20 && enemy->Hits.empty(); ++i) Frames(1);
    Frames(2);
    EXPECT_EQ(enemy->Hits.size(), 1u);
    EXPECT_EQ(engine::Time::Scale(), 0.5f);
    EXPECT_FALSE(pause->Pausing()) << "the request is used up, not left waiting";
    pause->SlowDown();
    Frames(60);
    EXPECT_EQ(engine::Time::Scale(), 0.5f);

    gm->TutorialMode = false;  // back in a play, hits pause again
    engine::Time::SetScale(1);
    pause->SlowTime(0.15f);
    Frames(1);
    EXPECT_LT(engine::Time::Scale(), 1);
}

TEST_F(AttackPauseTest, AKillWhileTimeStandsStillIsCountedOnceAndThePauseStillEnds) {
    StandInEnemy* first = EnemyAt({0, 0}, false, 30);
    StandInEnemy* second = EnemyAt({10, 0}, false, 30);
    KunaiInto(first);
    Frames(2);
    ASSERT_TRUE(first->Dying());
    ASSERT_EQ(engine::Time::Scale(), 0);
    // Game time stands still: the second kill and a blow at the corpse come in the same
    // instant of game time.
    second->TakeDamage(50, DamageType::Dash, DamageSpot::Body);
    EXPECT_FALSE(first->TakeDamage(50, DamageType::Dash, DamageSpot::Body)) << "a corpse";
    EXPECT_EQ(combo->KillCount, 2);
    EXPECT_EQ(TextsShown(), std::vector<std::string>{"x2"});
    EXPECT_GT(FramesUntilFullSpeed(), 0);
    EXPECT_EQ(combo->KillCount, 2);
}

}  // namespace
}  // namespace combattest
