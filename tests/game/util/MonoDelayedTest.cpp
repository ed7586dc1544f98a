/*
 * Checks a component that ticks at an interval instead of every frame, and an event that keeps
 * itself in a global list while it exists. The ticker's entity starts inactive, so a test can set
 * the interval before activation starts the schedule. Expected tick counts follow from frames of
 * one sixtieth of a second.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "game/util/MonoDelayed.h"
#include "game/util/SimpleEvent.h"

namespace {

struct Ticker : MonoDelayed {
    int Ticks = 0;
    void DelayedUpdate() override { ++Ticks; }
    void SetInterval(float value) { interval = value; }
};

void Frames(engine::Scene& s, int n) {
    for (int i = 0; i < n; ++i) s.Frame(1.0 / 60);
}

class MonoDelayedTest : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::Entity* e = scene.CreateEntity("ticker", nullptr, false);
    Ticker* ticker = e->AddComponent<Ticker>();
};

TEST_F(MonoDelayedTest, TicksAfterOneFrameThenEveryIntervalWhileActive) {
    ticker->SetInterval(0.5f);
    e->SetActive(true);
    Frames(scene, 1);
    EXPECT_EQ(ticker->Ticks, 1) << "first after one frame period";
    // 30 frames make up the 0.5 s interval, so exactly one more tick falls due.
    Frames(scene, 30);
    EXPECT_EQ(ticker->Ticks, 2);
    e->SetActive(false);
    Frames(scene, 120);
    EXPECT_EQ(ticker->Ticks, 2) << "no work while inactive";
    e->SetActive(true);
    Frames(scene, 1);
    EXPECT_EQ(ticker->Ticks, 3) << "activation starts it again";
}

TEST_F(MonoDelayedTest, ReconfigureReplacesTheScheduleAndZeroMeansEveryFrame) {
    e->SetActive(true);
    ticker->Reconfigure(1);
    // The first tick comes after one frame and the second 60 frames later, so 61 frames give 2
    // ticks.
    Frames(scene, 61);
    EXPECT_EQ(ticker->Ticks, 2);
    ticker->Reconfigure(0);
    Frames(scene, 10);
    EXPECT_EQ(ticker->Ticks, 12);
}

TEST(SimpleEventTest, RegistersItselfAndCallsInOrder) {
    // The list is shared by the whole program and may already hold other events, so positions and
    // sizes are taken relative to this count.
    const std::size_t before = SimpleEvent::AllEvents().size();
    std::vector<int> calls;
    {
        SimpleEvent first, second;
        ASSERT_EQ(SimpleEvent::AllEvents().size(), before + 2);
        EXPECT_EQ(SimpleEvent::AllEvents()[before], &first);
        EXPECT_EQ(SimpleEvent::AllEvents()[before + 1], &second);
        first.Invoke();  // no subscribers: nothing to do
        first.Event.Subscribe([&] { calls.push_back(1); });
        engine::EventToken t = first.Event.Subscribe([&] { calls.push_back(2); });
        first.Invoke();
        first.Event.Unsubscribe(t);
        first.Invoke();
        // Reset drops the remaining subscriber, so the last Invoke adds nothing. The earlier calls
        // gave 1 and 2, then 1 alone after the second was unsubscribed.
        first.Reset();
        first.Invoke();
    }
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(SimpleEvent::AllEvents().size(), before) << "a gone event leaves the list";
}

}  // namespace
