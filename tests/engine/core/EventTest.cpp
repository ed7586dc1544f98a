#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

using engine::Event;
using engine::EventToken;

TEST(EventTest, SubscriptionOrderTokensAndDoubleSubscribe) {
    Event<int> ev;
    std::vector<int> log;
    auto cb = [&](int v) { log.push_back(v); };
    EventToken a = ev.Subscribe(cb);
    ev.Subscribe([&](int v) { log.push_back(v * 10); });
    ev.Subscribe(cb);
    ev.Raise(1);
    EXPECT_EQ(log, (std::vector<int>{1, 10, 1}));
    ev.Unsubscribe(a);
    ev.Unsubscribe(a);  // a second time is harmless
    log.clear();
    ev.Raise(2);
    EXPECT_EQ(log, (std::vector<int>{20, 2}));
}

TEST(EventTest, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Event<> ev;
    std::vector<char> log;
    EventToken b = 0;
    ev.Subscribe([&] {
        log.push_back('a');
        ev.Subscribe([&] { log.push_back('n'); });
        ev.Unsubscribe(b);
    });
    b = ev.Subscribe([&] { log.push_back('b'); });
    ev.Raise();
    EXPECT_EQ(log, (std::vector<char>{'a', 'b'})) << "removed b still runs; new n waits";
    log.clear();
    ev.Raise();
    EXPECT_EQ(log, (std::vector<char>{'a', 'n'}));
}

TEST(EventTest, ACallbackMayUnsubscribeItself) {
    Event<> ev;
    int calls = 0;
    EventToken self = 0;
    self = ev.Subscribe([&] {
        ++calls;
        ev.Unsubscribe(self);
    });
    ev.Raise();
    ev.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(ev.Empty());
}
