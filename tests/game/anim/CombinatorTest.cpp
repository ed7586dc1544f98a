/*
 * Runs animation macros on a live host entity and checks when their runs begin, advance and end.
 * The scene tests build a macro tree, start it on the fixture's host, step frames of 1/60 s and
 * then look at the routine handle, the entity's transform or counters that the lambdas bump. Start
 * carries a run as far as its first wait, so effects are checked both straight after Start and
 * after a counted number of frames. The last two tests need no scene: one counts retains and
 * releases, the other looks at how bare values turn into macros.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "AnimFixture.h"
#include "game/anim/Callback.h"
#include "game/anim/Chain.h"
#include "game/anim/DynamicMacro.h"
#include "game/anim/Extensions.h"
#include "game/anim/Move.h"
#include "game/anim/Repeat.h"
#include "game/anim/Scale.h"
#include "game/anim/Sequence.h"
#include "game/anim/Spawn.h"
#include "game/anim/Wait.h"

using namespace Zindles;
using animtest::AnimFixture;
using engine::Vec3;

namespace {

using CombinatorTest = AnimFixture;

TEST_F(CombinatorTest, WaitLengthsAndTheirEnd) {
    struct Case {
        float delay;
        float duration;
        int framesToEnd;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A negative or NaN delay counts as 0, and a zero wait still takes one frame. NaN compares
    // false with every number, so a plain "less than 0" test would let it through. 0.5 s is 30
    // frames of 1/60 s.
    for (const Case& c : {Case{-1, 0, 1}, Case{nan, 0, 1}, Case{0, 0, 1}, Case{0.5f, 0.5f, 30}}) {
        auto wait = Wait::For(c.delay);
        EXPECT_EQ(wait->Duration, c.duration) << c.delay;
        engine::RoutineHandle h = wait->Start(*host);
        EXPECT_TRUE(h.Running()) << "even a zero wait waits once: " << c.delay;
        // Steps 29 frames for the half-second wait and none for the zero waits, so the end is
        // pinned to the exact frame.
        Frames(c.framesToEnd - 1);
        EXPECT_TRUE(h.Running()) << c.delay;
        Frames(1);
        EXPECT_TRUE(h.Done()) << c.delay;
    }
}

TEST_F(CombinatorTest, WaitStandsStillWhileTimeIsStopped) {
    engine::RoutineHandle h = Wait::For(0.01f)->Start(*host);
    engine::Time::SetScale(0);
    // Two seconds of frames pass, yet at scale 0 they add no game time to the 0.01 s wait. The
    // first frame at scale 1 adds about 0.0167 s, which is enough to end it.
    Frames(120);
    EXPECT_TRUE(h.Running());
    engine::Time::SetScale(1);
    Frames(1);
    EXPECT_TRUE(h.Done());
}

TEST_F(CombinatorTest, SequenceRunsActionsAroundItsWaitOnGameTime) {
    std::vector<char> log;
    auto empty = Chain::Sequence({});
    EXPECT_EQ(empty->Duration, 0);
    EXPECT_TRUE(empty->Start(*host).Done()) << "an empty sequence ends inside Start";

    auto seq = Chain::Sequence({[&] { log.push_back('A'); }, 0.5f, [&] { log.push_back('B'); }});
    EXPECT_FLOAT_EQ(seq->Duration, 0.5f);
    engine::RoutineHandle h = seq->Start(*host);
    EXPECT_EQ(log, std::vector<char>{'A'}) << "A runs inside Start";
    // 29 frames are about 0.483 s, one short of the wait. The 30th ends the wait, runs B and
    // finishes the sequence, all in the same frame.
    Frames(29);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log, (std::vector<char>{'A', 'B'}));
    EXPECT_TRUE(h.Done());
}

TEST_F(CombinatorTest, RepeatCountsRunsOrGoesOnUntilStopped) {
    int runs = 0;
    auto body = Chain::Sequence({[&] { ++runs; }, 0.1f});
    auto thrice = Repeat::Using(body, 3);
    EXPECT_FLOAT_EQ(thrice->Duration, 0.3f);
    engine::RoutineHandle h = thrice->Start(*host);
    // Half a second is well past the 0.3 s that three runs take, so a fourth run would show in the
    // count.
    Frames(30);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(h.Done());

    runs = 0;
    // A count of 0 or less repeats without end, and such a repeat reports a length of 0.
    auto endless = Repeat::Using(body, 0);
    EXPECT_EQ(endless->Duration, 0);
    EXPECT_EQ(Repeat::Using(body, -2)->Duration, 0) << "an endless repeat adds no negative length";
    h = endless->Start(*host);
    // Each 0.1 s wait takes 6 frames, so 60 frames add ten runs to the one made inside Start.
    Frames(60);
    EXPECT_EQ(runs, 11) << "a run at 0 s and one every 0.1 s up to 1 s";
    EXPECT_TRUE(h.Running());
    endless->Stop(*host);
    EXPECT_TRUE(h.Done());

    runs = 0;
    h = Extensions::RepeatActions(*host, {[&] { ++runs; }, 0.1f});
    Frames(60);
    EXPECT_EQ(runs, 11);
    EXPECT_TRUE(h.Running());
    EXPECT_TRUE(Extensions::RepeatActions(*host, std::vector<MacroPtr>{}).Done())
        << "nothing to repeat starts nothing";
}

TEST_F(CombinatorTest, EndlessRepeatOfAnInstantStepRunsOncePerFrame) {
    int runs = 0;
    // The body has no wait of its own, so the repeat has to pause a frame between runs or Start
    // would never return. One run happens inside Start and one in each of the 3 frames, which
    // makes 4.
    engine::RoutineHandle h = Extensions::RepeatActions(*host, {[&] { ++runs; }});
    EXPECT_EQ(runs, 1);
    Frames(3);
    EXPECT_EQ(runs, 4);
    host->StopAllRoutines();
    EXPECT_TRUE(h.Done());
}

TEST_F(CombinatorTest, SpawnEndsWithItsSlowestChildAndForSetsEveryLength) {
    auto move = Move::To({1, 0, 0}, 1);
    auto scale = Scale::To(2.0f, 2);
    auto spawn = Chain::Spawn({move, scale});
    // Children run side by side, so the length is the longest child's, not the sum of 3.
    EXPECT_FLOAT_EQ(spawn->Duration, 2);
    engine::RoutineHandle h = spawn->Start(*host);
    Frames(120);
    EXPECT_TRUE(h.Running());
    Frames(1);
    EXPECT_TRUE(h.Done()) << "a modifier ends one cycle after writing its target";
    EXPECT_EQ(entity->LocalScale(), (Vec3{2, 2, 2}));

    // For reaches down into the children, which the test still holds through move and scale.
    spawn->For(0.5f);
    EXPECT_FLOAT_EQ(spawn->Duration, 0.5f);
    EXPECT_FLOAT_EQ(move->Duration, 0.5f);
    EXPECT_FLOAT_EQ(scale->Duration, 0.5f);
    // Puts the scale back so that the second run has a change to make; it then needs 30 frames for
    // 0.5 s and one more to end.
    entity->SetLocalScale({1, 1, 1});
    h = spawn->Start(*host);
    Frames(31);
    EXPECT_TRUE(h.Done());
}

TEST_F(CombinatorTest, InstantStepsAnywhereInASpawnRunInsideStart) {
    int ran = 0;
    // One action follows a 1 s wait in the list and the other heads a nested sequence. Neither is
    // held up by that wait, and no frame is stepped before the count is checked.
    auto spawn = Spawn::Using({1.0f, [&] { ++ran; }, Chain::Sequence({[&] { ++ran; }, 1.0f})});
    spawn->Start(*host);
    EXPECT_EQ(ran, 2);
}

TEST_F(CombinatorTest, StoppingACompositeLetsTheRunningChildFinishAndStartsNothingMore) {
    bool after = false;
    auto move = Move::To({6, 0, 0}, 1);
    auto seq = Chain::Sequence({move, [&] { after = true; }});
    seq->Start(*host);
    Frames(30);
    seq->Stop(*host);
    EXPECT_TRUE(move->Current.Running());
    // 70 frames in all, more than the 61 the move needs, so the action after it would have run by
    // now if the sequence had gone on.
    Frames(40);
    EXPECT_NEAR(entity->LocalPosition().x, 6, 1e-5f) << "the child runs on to its end";
    EXPECT_FALSE(after);
}

TEST_F(CombinatorTest, StopActsOnlyOnItsOwnHostsRun) {
    engine::Entity* other = scene.CreateEntity("other");
    auto* otherHost = other->AddComponent<animtest::Host>();
    auto wait = Wait::For(1);
    engine::RoutineHandle h = wait->Start(*host);
    // The wait runs on host, so a stop meant for another host must leave it alone.
    wait->Stop(*otherHost);
    EXPECT_TRUE(h.Running());
    Extensions::StopAction(*host, wait);
    EXPECT_TRUE(h.Done());
}

TEST_F(CombinatorTest, RestartingAMacroCutsItsEarlierRunShort) {
    auto wait = Wait::For(1);
    engine::RoutineHandle first = wait->Start(*host);
    // A macro tracks one run at a time in Current, so the second Start ends the first run before
    // its second is up.
    engine::RoutineHandle second = wait->Start(*host);
    EXPECT_TRUE(first.Done());
    EXPECT_TRUE(second.Running());
    EXPECT_EQ(wait->Current, second);
}

TEST_F(CombinatorTest, DeactivatingTheHostEndsItsAnimations) {
    int runs = 0;
    engine::RoutineHandle h = Extensions::RepeatActions(*host, {[&] { ++runs; }, 0.1f});
    entity->SetActive(false);
    EXPECT_TRUE(h.Done());
    // Waking the host does not resume the repeat: the only run is the one made inside Start, where
    // 30 live frames would have added five.
    entity->SetActive(true);
    Frames(30);
    EXPECT_EQ(runs, 1);
}

TEST_F(CombinatorTest, InlineTreesOutliveTheCallThatBuiltThem) {
    int ran = 0;
    // Nothing keeps the tree but its own run.
    Extensions::SequenceActions(*host,
                                {0.1f, Chain::Spawn({0.1f, [&] { ++ran; }}), [&] { ++ran; }});
    Extensions::SpawnActions(*host, {Move::By({1, 0, 0}, 0.2f)});
    // The nested action runs at 0.2 s, after both 0.1 s waits, and the last action follows it; 30
    // frames cover that and the 0.2 s move.
    Frames(30);
    EXPECT_EQ(ran, 2);
    EXPECT_NEAR(entity->LocalPosition().x, 1, 1e-5f);
}

TEST_F(CombinatorTest, ReplaceActionStopsTheOldRunAndGoesOnFromWhereItLeft) {
    MacroPtr slot;
    Extensions::ReplaceAction(*host, slot, Move::To({10, 0, 0}, 1));
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->Current.Running()) << "an empty slot only starts the new macro";
    Frames(30);
    const float reached = entity->LocalPosition().x;
    EXPECT_NEAR(reached, 5, 0.1f);
    // Held separately because the slot is about to be overwritten with the new macro.
    MacroPtr old = slot;
    Extensions::ReplaceAction(*host, slot, Move::To({0, 0, 0}, 1));
    EXPECT_TRUE(old->Current.Done());
    EXPECT_FLOAT_EQ(entity->LocalPosition().x, reached)
        << "the new move starts where the old stopped";
    Frames(30);
    EXPECT_NEAR(entity->LocalPosition().x, reached / 2, 0.1f);
}

TEST(CallbackTest, FiresOnTheReleaseThatBalancesTheRetains) {
    int fired = 0;
    auto cb = Callback::Set([&] { ++fired; });
    cb->Retain();
    cb->Retain();
    cb->Release();
    EXPECT_EQ(fired, 0);
    cb->Release();
    EXPECT_EQ(fired, 1);
    // The count goes to -1, back to 0 and to -1 again. Reaching 0 through a Retain does not fire,
    // and neither does a release that ends below 0.
    cb->Release();
    cb->Retain();
    cb->Release();
    EXPECT_EQ(fired, 1) << "below zero it no longer fires";
    EXPECT_EQ(cb->Count(), -1);
}

TEST(MacroArgTest, BareValuesBecomeWaitsAndActions) {
    bool ran = false;
    std::function<void()> fn = [&] { ran = true; };
    // Numbers become waits and callables become actions of no length: 1 + 0.5 + 0.25 + 2 = 3.75.
    // The null pointer is left out, so seven entries give six macros.
    auto seq = Chain::Sequence({1, 0.5, 0.25f, fn, [] {}, Wait::For(2), MacroPtr{}});
    ASSERT_EQ(seq->Macros().size(), 6u) << "an empty entry is dropped";
    EXPECT_FLOAT_EQ(seq->Duration, 3.75f);
    EXPECT_TRUE(std::dynamic_pointer_cast<Wait>(seq->Macros()[0]));
    auto action = std::dynamic_pointer_cast<DynamicMacro>(seq->Macros()[3]);
    ASSERT_TRUE(action);
    // Calling the stored function directly shows that entry 3 wraps fn itself.
    action->Runnable();
    EXPECT_TRUE(ran);
}

}  // namespace
