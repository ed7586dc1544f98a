#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SwarmFixture.h"
#include "engine/core/Object.h"

using engine::Vec3;
using swarmtest::SwarmFixture;

namespace {

constexpr const char* ReturnSound = "kova_firefly_return";
constexpr const char* UsedUp = "You've used up all of your fireflies!";

class FirefliesControllerTest : public SwarmFixture {
protected:
    /// A swarm of `n` settled behind the hero, with a play started long enough ago for sounds.
    void SettledSwarm(int n) {
        gm->StartTime = 5;
        swarm->CreateFlies(n);
        swarm->Follow();
        Seconds(2);
    }
};

TEST_F(FirefliesControllerTest, DashesParkFromTheEndAndLandingCallsThemBackWithOneSound) {
    SettledSwarm(3);
    const Vec3 firstDash{20, 8, 0}, secondDash{26, 11, 0};
    swarm->SendOneToTarget(firstDash);
    swarm->SendOneToTarget(secondDash);
    EXPECT_EQ(swarm->FireflyIndex(), 0);
    Seconds(0.5f);

    EXPECT_TRUE(Fly(0)->IsFollowing()) << "the first in line is sent last";
    const struct {
        int index;
        Vec3 parkedAt;
    } parked[] = {{2, firstDash}, {1, secondDash}};
    for (const auto& p : parked) {
        const Vec3 want = p.parkedAt + Fly(p.index)->HoverOffset();
        EXPECT_NEAR(At(Fly(p.index)).x, want.x, 1e-4f) << p.index;
        EXPECT_NEAR(At(Fly(p.index)).y, want.y, 1e-4f) << p.index;
        EXPECT_NEAR(Fly(p.index)->GetEntity().LocalScale().x, 0.5f, 1e-4f) << "parked ones shrink";
    }

    engine::AudioBus::BeginFrame();
    swarm->Follow();
    EXPECT_EQ(Posted(ReturnSound), 1);
    for (Firefly* fly : swarm->All()) EXPECT_TRUE(fly->IsFollowing());
    EXPECT_EQ(swarm->FireflyIndex(), 2) << "every firefly is ready for the next dashes";
    Seconds(0.5f);
    EXPECT_NEAR(Fly(2)->GetEntity().LocalScale().x, 1, 1e-4f) << "back to full size";
}

TEST_F(FirefliesControllerTest, TheReturnSoundNeedsAStartedPlayAndAFireflyThatWasAway) {
    const struct {
        float startTime;
        bool oneWasParked;
        int sounds;
    } cases[] = {
        {5, true, 1},    {5, false, 0},  // all were following already
        {0, true, 0},                    // no play has started yet
        {1, true, 0},                    // a play started at the very beginning does not count
        {1.1f, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.startTime << " parked " << c.oneWasParked);
        swarm->Clear();
        gm->StartTime = 0;
        swarm->CreateFlies(2);
        swarm->Follow();
        Frames(1);
        gm->StartTime = c.startTime;
        if (c.oneWasParked) swarm->SendOneToTarget({0, 0, 0});
        engine::AudioBus::BeginFrame();
        swarm->Follow();
        EXPECT_EQ(Posted(ReturnSound), c.sounds);
    }
}

TEST_F(FirefliesControllerTest, SendingWithNoneLeftIsLoggedAndChangesNothing) {
    SettledSwarm(2);
    swarm->SendOneToTarget({30, 0, 0});
    swarm->SendOneToTarget({40, 0, 0});
    EXPECT_EQ(swarm->FireflyIndex(), -1);

    testing::internal::CaptureStderr();
    swarm->SendOneToTarget({50, 0, 0});
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(UsedUp), std::string::npos) << log;
    EXPECT_EQ(swarm->FireflyIndex(), -1);
    Seconds(0.5f);
    EXPECT_NEAR(At(Fly(1)).x, 30, 1e-4f) << "the ones parked before stay where they are";
    EXPECT_NEAR(At(Fly(0)).x, 40, 1e-4f);

    swarm->Clear();
    testing::internal::CaptureStderr();
    swarm->SendOneToTarget({0, 0, 0});
    swarm->ClearLastOne(true);  // nothing to remove: nothing happens
    EXPECT_NE(testing::internal::GetCapturedStderr().find(UsedUp), std::string::npos);
    EXPECT_EQ(swarm->Count(), 0);
}

TEST_F(FirefliesControllerTest, RemovingTheLastKeepsTheIndexOnAFireflyStillThere) {
    const struct {
        int sent;
        int indexBefore;
        int indexAfter;
    } cases[] = {
        {0, 2, 1},  // it pointed at the one removed: down by one
        {1, 1, 1},  // the removed one was parked; the next in line is unchanged
        {2, 0, 0},
        {3, -1, -1},  // all were out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sent " << c.sent);
        swarm->Clear();
        swarm->CreateFlies(3);
        swarm->Follow();
        for (int i = 0; i < c.sent; ++i) swarm->SendOneToTarget({0, 0, 0});
        EXPECT_EQ(swarm->FireflyIndex(), c.indexBefore);
        swarm->ClearLastOne(false);
        EXPECT_EQ(swarm->FireflyIndex(), c.indexAfter);
        EXPECT_EQ(swarm->Count(), 2);
    }
}

TEST_F(FirefliesControllerTest, JoiningAndLeavingSetSpacingSpeedsAndCirclingPhases) {
    swarm->CreateFlies(3);
    const float distances[] = {1.7f, 3.4f, 5.1f}, speeds[] = {0.2f, 0.17f, 0.14f},
                phases[] = {0, 120, 240};
    for (int i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(Fly(i)->Distance(), distances[i]);
        EXPECT_FLOAT_EQ(Fly(i)->Speed(), speeds[i]);
        EXPECT_FLOAT_EQ(Fly(i)->RotateOffset(), phases[i]);
    }
    swarm->ClearLastOne(false);
    EXPECT_FLOAT_EQ(Fly(1)->RotateOffset(), 180) << "two left: opposite sides";

    // A rescued firefly joins at the end, trailing furthest.
    Firefly* rescued = Firefly::Create();
    ASSERT_NE(rescued, nullptr);
    swarm->AddFlies({rescued});
    EXPECT_EQ(swarm->LastOne(), rescued);
    EXPECT_FLOAT_EQ(rescued->Distance(), 5.1f);
    EXPECT_EQ(swarm->FireflyIndex(), 2);
    EXPECT_FLOAT_EQ(Fly(1)->RotateOffset(), 120);

    std::vector<Vec3> where{{99, 99, 99}};
    swarm->Locations(where);
    ASSERT_EQ(where.size(), 3u) << "the buffer holds exactly the swarm";
    EXPECT_EQ(where[2], At(rescued));
}

TEST_F(FirefliesControllerTest, AFireflySentAwayFliesOffAndIsGoneAfterItsFarewell) {
    SettledSwarm(3);
    Firefly* lost = swarm->LastOne();
    engine::Handle<engine::Entity> body = &lost->GetEntity();
    const Vec3 from = At(lost);
    swarm->ClearLastOne(true);
    EXPECT_EQ(swarm->Count(), 2);
    EXPECT_TRUE(lost->IsLeaving());
    lost->StartFollowing();  // a leaving firefly takes no more orders
    EXPECT_FALSE(lost->IsFollowing());

    Seconds(1.2f);
    ASSERT_TRUE(body->ActiveInHierarchy()) << "still fading out";
    const Vec3 flown = body->Position() - from;
    EXPECT_GE(flown.y, -1e-3f) << "it rises";
    EXPECT_LE((flown - Vec3{0, 8, 0}).Length(), 8.001f) << "scattered within 8 units";
    Seconds(0.5f);
    EXPECT_FALSE(body->ActiveInHierarchy()) << "gone after its 1.5 s farewell";

    // Clear sends everyone, one after another: the i-th fades for 0.5 i + 0.5 s (and flies 1 s).
    swarm->CreateFlies(1);
    std::vector<engine::Handle<engine::Entity>> rest;
    for (Firefly* fly : swarm->All()) rest.emplace_back(&fly->GetEntity());
    swarm->Clear();
    EXPECT_EQ(swarm->Count(), 0);
    EXPECT_EQ(swarm->FirstOne(), nullptr);
    auto away = [](const engine::Handle<engine::Entity>& fly) { return !fly->ActiveInHierarchy(); };
    Seconds(0.9f);
    for (auto& fly : rest) EXPECT_FALSE(away(fly)) << "still on the way out";
    Seconds(0.3f);
    EXPECT_TRUE(away(rest[0]));
    EXPECT_TRUE(away(rest[1]));
    EXPECT_FALSE(away(rest[2])) << "the third fades for 1.5 s";
    Seconds(0.5f);
    EXPECT_TRUE(away(rest[2]));
}

TEST_F(FirefliesControllerTest, AFireflyMadeAgainAfterItsFarewellStartsLikeANewOne) {
    // A new one, as the template makes it, for comparison.
    SettledSwarm(2);
    Firefly* fresh = swarm->FirstOne();
    const Vec3 freshScale = fresh->GetEntity().LocalScale();
    const engine::Color freshColor = fresh->Sr->Color;
    const engine::Color freshMaterial = fresh->Sr->MaterialColor;

    Firefly* lost = swarm->LastOne();
    lost->Sr->FlipX = true;
    lost->StartRotating(90, 2, {3, 3, 0});
    Seconds(0.5f);
    swarm->ClearLastOne(true);
    Seconds(2);  // its farewell is over
    ASSERT_FALSE(lost->GetEntity().ActiveInHierarchy());

    Firefly* again = Firefly::Create();
    ASSERT_EQ(again, lost) << "the one that left is used again";
    EXPECT_TRUE(again->GetEntity().ActiveInHierarchy());
    EXPECT_FALSE(again->IsLeaving());
    EXPECT_FALSE(again->IsFollowing());
    EXPECT_EQ(again->GetEntity().Position(), Vec3{});
    EXPECT_EQ(again->GetEntity().LocalScale(), freshScale);
    EXPECT_EQ(again->Sr->Color, freshColor);
    EXPECT_EQ(again->Sr->MaterialColor, freshMaterial) << "the farewell faded it out";
    EXPECT_FALSE(again->Sr->FlipX);
    EXPECT_EQ(again->Distance(), 5);
    EXPECT_EQ(again->RotateOffset(), 0);
    EXPECT_EQ(again->ChargeTarget(), nullptr);
    Frames(1);
    EXPECT_EQ(again->GetEntity().Position(), Vec3{}) << "no orders yet: it stays where it was made";

    // It bobs in the next slot after the last one made, as a new one would.
    swarm->AddFlies({again});
    again->StartFollowing();
    const float phase = again->HoverOffset().y;
    const float firstPhase = fresh->HoverOffset().y;
    EXPECT_NE(phase, firstPhase);
    swarm->ClearLastOne(false);
    Seconds(2);
    Firefly* third = Firefly::Create();
    EXPECT_EQ(third, again);
}

}  // namespace
