/*
 * Checks the order in which a change of state runs its hooks and events. The recorded states write
 * each step into one shared journal, while the machine merely holds the current state. A test
 * calls Start on a state and compares the whole journal, so a missing, extra or misplaced step
 * fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/ActorState.h"

namespace {

std::vector<std::string> journal;

struct Machine : IStateMachine {
    ActorState* state = nullptr;
    ActorState* GetState() const override { return state; }
    void SetState(ActorState* s) override { state = s; }
};

struct Recorded : ActorState {
    std::string id;
    ActorState* redirect = nullptr;
    Recorded(Machine& m, std::string n) : ActorState(m), id(std::move(n)) {
        Event.Subscribe([this] { journal.push_back(id + ".Event"); });
        End.Subscribe([this] { journal.push_back(id + ".End"); });
    }
    void OnEnter() override {
        journal.push_back(id + ".OnEnter");
        if (redirect) redirect->Start();
    }
    void OnExit() override { journal.push_back(id + ".OnExit"); }
    void OnUpdate() override {}
    const char* Name() const override { return "Recorded"; }
};

class ActorStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        // Set directly, not through Start, so the journal holds nothing about entering the first
        // state.
        m.state = &a;
    }
    Machine m;
    Recorded a{m, "a"}, b{m, "b"}, c{m, "c"};
};

TEST_F(ActorStateTest, SwitchRunsExitEndEnterEvent) {
    b.Start();
    EXPECT_EQ(m.state, &b);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnExit", "a.End", "b.OnEnter", "b.Event"}));
}

TEST_F(ActorStateTest, StartingTheCurrentStateRestartsIt) {
    a.Start();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnExit", "a.End", "a.OnEnter", "a.Event"}));
}

// The inner Start finishes first and raises c's event. The outer one then raises the event of
// whichever state is now current, so c's comes twice and b's never.
TEST_F(ActorStateTest, EnterThatStartsAnotherStateHandsOverTheEvent) {
    b.redirect = &c;
    b.Start();
    EXPECT_EQ(m.state, &c);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnExit", "a.End", "b.OnEnter", "b.OnExit",
                                                 "b.End", "c.OnEnter", "c.Event", "c.Event"}));
}

}  // namespace
