/*
 * Drives routines and scheduled calls through a real Scene, one frame of 1/60 second at a time,
 * and checks on which frame and in which order each piece runs. The small coroutines write to a
 * log or counter owned by the test, which then compares it with the frames played. A routine's
 * first step runs inside StartRoutine, so counts start before the first frame. Waits given in
 * seconds turn into frames: 0.1 is 6 and 0.5 is 30.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    // Declaration order matters: members are built top to bottom, so the scene exists before the
    // entity, and the entity before the component added to it.
    Scene scene;
    Entity* e = scene.CreateEntity("host");
    Host* host = e->AddComponent<Host>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }
};

// The coroutine keeps log as a reference across its waits, so the vector must live as long as the
// routine can still be resumed.
Routine Steps(std::vector<int>& log, float wait, bool real) {
    log.push_back(1);
    if (real)
        co_await WaitRealSeconds(wait);
    else
        co_await WaitSeconds(wait);
    log.push_back(2);
}

TEST_F(RoutineTest, FirstStepRunsInsideStartAndWaitEndsOnTime) {
    std::vector<int> log;
    RoutineHandle h = host->StartRoutine(Steps(log, 0.5f, false));
    EXPECT_EQ(log, std::vector<int>{1});
    // The 30th frame brings the clock to 0.5 s, so after 29 the routine is still waiting.
    Frames(29);
    EXPECT_TRUE(h.Running());
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_TRUE(h.Done());
}

TEST_F(RoutineTest, ScaledWaitsStopWithTimeScaleRealWaitsDoNot) {
    std::vector<int> scaled, real;
    host->StartRoutine(Steps(scaled, 0.1f, false));
    host->StartRoutine(Steps(real, 0.1f, true));
    // Set once both waits have begun: the scale acts on a wait under way. In the 60 frames the
    // real wait is over after 6, while the scaled one gets no nearer its end.
    Time::SetScale(0);
    Frames(60);
    EXPECT_EQ(scaled.size(), 1u);
    EXPECT_EQ(real.size(), 2u);
}

Routine Inner(std::vector<int>& log) {
    co_await WaitSeconds(0.1f);
    log.push_back(10);
}
Routine Outer(Component* c, std::vector<int>& log) {
    RoutineHandle inner = c->StartRoutine(Inner(log));
    co_await inner;
    log.push_back(20);  // resumes as soon as the inner routine ends, in the same frame
}

TEST_F(RoutineTest, WaitingOnAnotherRoutineResumesWhenItEnds) {
    std::vector<int> log;
    host->StartRoutine(Outer(host, log));
    Frames(5);
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{10, 20}));
}

struct Gate {
    bool open = false;
    // Mutable so that the const Open can count how often it is polled.
    mutable int asked = 0;
    bool Open() const {
        ++asked;
        return open;
    }
};
Routine WaitForGate(const Gate& gate, std::vector<int>& log, int tag) {
    for (;;) {
        co_await FrameWhen<&Gate::Open>(&gate);
        log.push_back(tag);
    }
}
Routine EveryFrame(std::vector<int>& log, int tag) {
    for (;;) {
        co_await NextFrame{};
        log.push_back(tag);
    }
}

TEST_F(RoutineTest, AFrameWhenWaitIsAskedOnceAFrameAtItsTurnFromTheNextFrameOn) {
    Gate gate;
    gate.open = true;
    std::vector<int> log;
    host->StartRoutine(EveryFrame(log, 1));
    host->StartRoutine(WaitForGate(gate, log, 2));
    host->StartRoutine(EveryFrame(log, 3));
    EXPECT_EQ(gate.asked, 0) << "an open gate still waits for the next frame";
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3})) << "resumed in start order";
    gate.open = false;
    gate.asked = 0;
    log.clear();
    // The gate's routine is polled and stays asleep, so tag 2 is absent while asked rises by one a
    // frame.
    Frames(3);
    EXPECT_EQ(log, (std::vector<int>{1, 3, 1, 3, 1, 3}));
    EXPECT_EQ(gate.asked, 3);
    gate.open = true;
    log.clear();
    Frames(2);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 1, 2, 3}));
}

Routine Forever(int& ticks) {
    for (;;) {
        ++ticks;
        co_await NextFrame{};
    }
}

TEST_F(RoutineTest, StopOneStopAllAndDeactivationStop) {
    int a = 0, b = 0;
    RoutineHandle ha = host->StartRoutine(Forever(a));
    host->StartRoutine(Forever(b));
    Frames(2);
    host->StopRoutine(ha);
    Frames(2);
    // One tick at the start and one for each frame lived: a has 1 + 2 = 3, b has 1 + 4 = 5.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 5);
    e->SetActive(false);
    e->SetActive(true);
    Frames(2);
    EXPECT_EQ(b, 5) << "deactivating the host ends its routines";
    host->StartRoutine(Forever(b));
    host->StopAllRoutines();
    // Read after the restart, whose first step has already raised b from 5 to 6 inside
    // StartRoutine.
    int before = b;
    Frames(2);
    EXPECT_EQ(b, before);
    EXPECT_EQ(scene.Routines().ActiveCount(), 0u);
}

// Takes a pointer to the handle because the caller only has the handle once StartRoutine returns.
// The wait before reading it gives the caller time to fill it in.
Routine StopsItself(Component* c, RoutineHandle* self, int& after) {
    co_await NextFrame{};
    c->StopRoutine(*self);
    ++after;  // runs on to the next wait
    co_await NextFrame{};
    ++after;
}

TEST_F(RoutineTest, ARoutineCanStopItselfSafely) {
    int after = 0;
    RoutineHandle h;
    h = host->StartRoutine(StopsItself(host, &h, after));
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(h.Done());
}

Routine DestroysItsHost(Scene& scene, Entity* host, int& after) {
    co_await NextFrame{};
    scene.Destroy(host);
    ++after;  // runs on to its next wait; the host goes at the end of the frame
    co_await NextFrame{};
    ++after;
}

TEST_F(RoutineTest, ARoutineWhoseHostGoesWhileItRunsEndsAndOthersKeepTheirCount) {
    int after = 0, other = 0;
    Entity* doomed = scene.CreateEntity("doomed");
    doomed->AddComponent<Host>()->StartRoutine(DestroysItsHost(scene, doomed, after));
    host->StartRoutine(Forever(other));
    // The first frame runs the destroying step and removes the host at its end; the two after it
    // would take after to 2 if the routine lived on.
    Frames(3);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(scene.Routines().ActiveCount(), 1u) << "only the other host's routine is left";
    // Switching off a host with no routines of its own leaves the others alone.
    Entity* idle = scene.CreateEntity("idle");
    idle->AddComponent<Host>();
    idle->SetActive(false);
    const int before = other;
    Frames(2);
    EXPECT_EQ(other, before + 2);
    e->SetActive(false);
    EXPECT_EQ(scene.Routines().ActiveCount(), 0u);
}

Routine WaitsOn(RoutineHandle other, int& resumed) {
    co_await other;
    ++resumed;
}

TEST_F(RoutineTest, StoppingARoutineReleasesItsWaiters) {
    int ticks = 0, resumed = 0;
    RoutineHandle forever = host->StartRoutine(Forever(ticks));
    host->StartRoutine(WaitsOn(forever, resumed));
    Frames(1);
    // No frame is played between the stop and the check, so the waiter must resume inside
    // StopRoutine itself.
    host->StopRoutine(forever);
    EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineTest, InactiveHostStartsNothing) {
    int ticks = 0;
    e->SetActive(false);
    RoutineHandle h = host->StartRoutine(Forever(ticks));
    EXPECT_TRUE(h.Done());
    // Forever ticks before its first wait, so 0 shows that its body was not entered.
    EXPECT_EQ(ticks, 0);
}

TEST_F(RoutineTest, ScheduledCallsOnceRepeatingCancelAndLifetime) {
    int once = 0, rep = 0;
    host->Schedule([&] { ++once; }, 0.5f);
    // First after 0.1 s, then each 0.1 s; the 7 is the tag IsScheduled and CancelScheduled look it
    // up by. It has run 5 times by frame 30 and a sixth time by frame 36.
    host->Schedule([&] { ++rep; }, 0.1f, 0.1f, 7);
    Frames(30);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(rep, 5);
    e->SetActive(false);
    Frames(6);
    EXPECT_EQ(rep, 6) << "scheduled calls survive deactivation";
    EXPECT_TRUE(host->IsScheduled(7));
    host->CancelScheduled(7);
    Frames(12);
    EXPECT_EQ(rep, 6);
    host->Schedule([&] { ++rep; }, 0.1f, 0.1f);
    // The first run would fall on the 6th frame from here, by which time the component is gone.
    scene.Destroy(e);
    Frames(20);
    EXPECT_EQ(rep, 6) << "they die with their component";
}

TEST_F(RoutineTest, SpentAndCancelledCallsLeaveTheScheduleWhereverTheyStandAndOrderHolds) {
    std::vector<int> order;
    host->Schedule([&] { order.push_back(0); }, 0.1f, 0.1f, 1);  // a steady call at the front
    for (int round = 0; round < 50; ++round) {
        // The 5 s delay outlasts the 50 frames, so a call that CancelScheduled missed would still
        // show up in PendingCalls.
        host->Schedule([] {}, 5.0f, 0, 2);  // scheduled, then cancelled behind the steady one
        host->CancelScheduled(2);
        host->Schedule([&, round] { order.push_back(round + 1); }, 0);
        Frames(1);
    }
    EXPECT_EQ(scene.PendingCalls(), 1u) << "only the steady call is left";
    std::vector<int> oneShots;
    // The steady call logs 0 and the one-shots log 1 to 50, so this leaves only the one-shots,
    // which must have run once each and in the order scheduled.
    for (int v : order)
        if (v > 0) oneShots.push_back(v);
    ASSERT_EQ(oneShots.size(), 50u);
    EXPECT_TRUE(std::is_sorted(oneShots.begin(), oneShots.end()));

    // A call that schedules another: the new one runs on a later frame, after the running ones.
    order.clear();
    host->CancelScheduled(1);
    host->Schedule([&] {
        order.push_back(1);
        host->Schedule([&] { order.push_back(3); }, 0);
    }, 0);
    host->Schedule([&] { order.push_back(2); }, 0);
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace

namespace {

Routine AtEachEndOfFrame(std::vector<int>& log, int tag, int times) {
    for (int i = 0; i < times; ++i) {
        co_await EndOfFrame{};
        log.push_back(tag);
    }
}

Routine NextFrameThenEnd(std::vector<int>& log, int tag) {
    co_await NextFrame{};
    co_await EndOfFrame{};
    log.push_back(tag);
}

// The end of the frame wakes the routines that asked for it, in the order they were started
// whatever the order they asked in, each once a frame; one stopped while it waits stays asleep,
// also when its place is taken by a routine started after it.
TEST_F(RoutineTest, EndOfFrameWaitsWakeInStartOrderOnceAFrame) {
    std::vector<int> log;
    host->StartRoutine(NextFrameThenEnd(log, 1));  // asks later in the frame than 2 and 3
    host->StartRoutine(AtEachEndOfFrame(log, 2, 3));
    RoutineHandle stopped = host->StartRoutine(AtEachEndOfFrame(log, 9, 3));
    host->StartRoutine(AtEachEndOfFrame(log, 3, 3));
    host->StopRoutine(stopped);
    host->StartRoutine(AtEachEndOfFrame(log, 4, 1));  // may take the stopped one's place
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3, 4})) << "1 asked in the frame's routine phase";
    log.clear();
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{2, 3}));
    log.clear();
    // Routines 2 and 3 use up their third and last wake in the first of these frames, so the
    // second adds nothing.
    Frames(2);
    EXPECT_EQ(log, (std::vector<int>{2, 3})) << "each woke three times, once a frame";
}

}  // namespace
