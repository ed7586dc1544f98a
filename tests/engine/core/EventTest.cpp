/*
 * Exercises engine::Event, which calls its subscribers in subscription order, and the Subscription
 * returned by SubscribeScoped, which ends its entry on destruction, reassignment or Release. A
 * raise runs the callbacks that were present when it began, so changes made from inside a callback
 * show at the next raise.
 */
#include <gtest/gtest.h>

#include <memory>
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
    // Subscribing the same callable again adds a second entry with its own token. Removing the
    // first therefore leaves this one, which now runs after the tenfold one and gives 20, 2.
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
    // Declared ahead and captured by reference, because the first callback needs a token that
    // exists only after the second Subscribe.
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
    // The second raise adds another n and removes b again; the new n waits its turn and the
    // repeated removal does nothing, so one n is logged.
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

TEST(EventTest, AScopedSubscriptionEndsWhenItGoesAndMovesWithoutEndingEarly) {
    Event<int> ev;
    std::vector<int> log;
    {
        engine::Subscription outer;
        {
            engine::Subscription inner = ev.SubscribeScoped([&](int v) { log.push_back(v); });
            ev.Raise(1);
            // The entry now belongs to outer, so it survives the end of inner's scope and still
            // receives the 2.
            outer = std::move(inner);  // the moved-from one unsubscribes nothing
        }
        ev.Raise(2);
        EXPECT_TRUE(outer.Active());
    }
    ev.Raise(3);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_TRUE(ev.Empty());
}

TEST(EventTest, ReassigningOrReleasingAScopedSubscriptionEndsTheOldOne) {
    Event<> ev;
    int a = 0, b = 0;
    engine::Subscription s = ev.SubscribeScoped([&] { ++a; });
    // Assignment ends the subscription that s held, so a is never counted.
    s = ev.SubscribeScoped([&] { ++b; });
    ev.Raise();
    s.Release();
    s.Release();
    ev.Raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(s.Active());
}

TEST(EventTest, AScopedSubscriptionOutlivingItsEventLetsGoQuietly) {
    std::vector<engine::Subscription> kept;
    {
        // Held by pointer in an inner scope so that the event dies before its subscriptions, the
        // reverse of the usual order.
        auto ev = std::make_unique<Event<>>();
        kept.push_back(ev->SubscribeScoped([] {}));
        kept.push_back(ev->SubscribeScoped([] {}));
        EXPECT_TRUE(kept[0].Active());
    }
    EXPECT_FALSE(kept[0].Active());
    kept.clear();  // would touch the freed event if the link were not cleared
}

TEST(EventTest, AScopedSubscriptionMayEndDuringARaise) {
    Event<> ev;
    std::vector<char> log;
    // Declared before first, whose callback captures it by reference. That callback releases it
    // again in the second raise, when it is already inactive.
    engine::Subscription second;
    engine::Subscription first = ev.SubscribeScoped([&] {
        log.push_back('a');
        second.Release();
    });
    second = ev.SubscribeScoped([&] { log.push_back('b'); });
    ev.Raise();
    ev.Raise();
    EXPECT_EQ(log, (std::vector<char>{'a', 'b', 'a'}))
        << "the snapshot keeps b for the raise under way";
}
