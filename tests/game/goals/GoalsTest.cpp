// The goal kinds counting a stand-in enemy's hits and kills, the combo counter's steps and the
// hero's feet; their texts; and the goal viewer that shows one goal and ends a met level as won.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/ComboCounter.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/Enemy.h"
#include "game/goals/AirShots.h"
#include "game/goals/Combos.h"
#include "game/goals/EnemiesHit.h"
#include "game/goals/EnemiesKilled.h"
#include "game/goals/FlyingEnemiesKilled.h"
#include "game/goals/GoalViewer.h"
#include "game/goals/HeadShots.h"
#include "game/goals/InfinityGoal.h"
#include "game/goals/OneLife.h"
#include "game/goals/ShieldEnemiesKilled.h"
#include "game/goals/ShooterEnemiesKilled.h"
#include "game/hero/Footing.h"
#include "game/hero/Hero.h"
#include "ReportingEnemy.h"

namespace {

using goals::AbstractGoal;

/// An enemy as the goals see one: its kind's flags and the record of the hit it last accepted.
/// The hit is raised the way a real enemy raises it: the record first, then the damage event,
/// then the kill event when the hit killed.
using StandInEnemy = goalstest::ReportingEnemy;

/// The enemy kinds of the kind table, by their flags.
struct Kind {
    bool flyer = false;
    bool shooter = false;
    bool shielder = false;
};
constexpr Kind Fighter{};
constexpr Kind Flyer{true, false, false};
constexpr Kind Shooter{false, true, false};
constexpr Kind Shielder{false, false, true};
// Carries two flags at once, so a single kill of this kind counts for both the flying and the
// shield goal.
constexpr Kind FlyingShielder{true, false, true};

/// One thing happening in the fight.
struct Hit {
    Kind kind;
    // The defaults describe a dash to the body from the ground that does not kill, so a Hit made
    // from a kind alone, such as {Flyer}, is a plain hit.
    DamageType by = DamageType::Dash;
    DamageSpot at = DamageSpot::Body;
    bool kill = false;
    bool heroInAir = false;
};

// Holds one enemy that plays every kind in turn, with the play controller and the combo counter
// already awake before a goal starts. The entities belong to the scene, and the raw pointers here
// only refer to them. There is no hero unless a test calls AddHero.
class GoalsFixture : public ::testing::Test {
protected:
    GoalsFixture() {
        gm = Single<GameplayManager>("GameplayManager");
        combo = Single<ComboCounter>("ComboCounter");
        engine::Entity* e = scene.CreateEntity("Enemy", nullptr, false);
        enemy = e->AddComponent<StandInEnemy>();
        e->SetActive(true);
    }
    // The log switch is global, so each test leaves it on for the next one.
    ~GoalsFixture() override { engine::Log::SetEnabled(true); }

    // Builds an entity switched off, adds the component and only then switches it on, so the
    // component is present when its entity wakes.
    template <class T>
    T* Single(const char* name) {
        engine::Entity* e = scene.CreateEntity(name, nullptr, false);
        T* t = e->AddComponent<T>();
        e->SetActive(true);
        return t;
    }

    /// A hero whose feet the air-shot goal can read. It never plays a frame here: only its
    /// registration and its footing matter.
    void AddHero() {
        engine::Entity* e = scene.CreateEntity("Hero", nullptr, false);
        Hero* hero = e->AddComponent<Hero>();
        engine::Entity* feet = scene.CreateEntity("Footing", e, true);
        footing = feet->AddComponent<Footing>();
        // The feet are linked before the hero is switched on, so the hero never wakes without
        // them.
        hero->Footing = footing;
        e->SetActive(true);
    }

    void Play(const Hit& h) {
        // The kind's flags and the footing must be set before Accept, because the goals are told
        // of the hit inside that call and judge it by what they can read at that moment.
        enemy->Flyer = h.kind.flyer;
        enemy->Shooter = h.kind.shooter;
        enemy->Shielder = h.kind.shielder;
        // Without AddHero there is no footing, and heroInAir then has no effect.
        if (footing) footing->OnGround = !h.heroInAir;
        enemy->Accept(h.by, h.at, h.kill);
    }
    void Play(const std::vector<Hit>& hits) {
        for (const Hit& h : hits) Play(h);
    }
    /// The combo counter after a counted kill.
    void ComboKill(int killCount) {
        // The number is written before the event is raised, since a listener reads it from the
        // counter during the event.
        combo->KillCount = killCount;
        combo->ComboChange.Raise();
    }

    engine::Scene scene;
    GameplayManager* gm = nullptr;
    ComboCounter* combo = nullptr;
    StandInEnemy* enemy = nullptr;
    Footing* footing = nullptr;
};

// ---- counting ------------------------------------------------------------------------------

class GoalCountingTest : public GoalsFixture {};

TEST_F(GoalCountingTest, EachKindCountsOnlyTheHitsAndKillsItAsksFor) {
    AddHero();
    const Hit dashHit{Fighter, DamageType::Dash};
    const Hit dashKill{Fighter, DamageType::Dash, DamageSpot::Body, true};
    const Hit kunaiBody{Fighter, DamageType::Projectile, DamageSpot::Body};
    const Hit kunaiHead{Fighter, DamageType::Projectile, DamageSpot::Head};
    const Hit kunaiHeadInAir{Fighter, DamageType::Projectile, DamageSpot::Head, false, true};
    const Hit dashHeadInAir{Fighter, DamageType::Dash, DamageSpot::Head, false, true};
    const Hit linkHit{Fighter, DamageType::FireflyLink};
    // Makes a dash kill of the given kind, so the cases below differ only in the enemy's flags.
    auto kill = [](Kind k) { return Hit{k, DamageType::Dash, DamageSpot::Body, true}; };

    struct Case {
        const char* name;
        std::unique_ptr<AbstractGoal> goal;
        std::vector<Hit> hits;
        int expected;
    };
    std::vector<Case> cases;
    // A Case owns its goal through a unique_ptr and cannot be copied, which filling the vector
    // from a braced list would need, so each one is moved in by push_back.
    auto add = [&](const char* name, std::unique_ptr<AbstractGoal> goal, std::vector<Hit> hits,
                   int expected) {
        cases.push_back({name, std::move(goal), hits, expected});
    };
    const std::vector<Hit> mixed{dashHit,        dashKill,      kunaiBody, kunaiHead,
                                 kunaiHeadInAir, dashHeadInAir, linkHit};
    // The three dash hits are dashHit, dashKill and dashHeadInAir: a kill counts as a hit too, and
    // neither the spot nor the hero's feet matter here.
    add("dash hits", std::make_unique<goals::EnemiesHit>(10, DamageType::Dash), mixed, 3);
    add("kunai hits", std::make_unique<goals::EnemiesHit>(10, DamageType::Projectile), mixed, 3);
    add("link hits", std::make_unique<goals::EnemiesHit>(10, DamageType::FireflyLink), mixed, 1);
    // kunaiHead and kunaiHeadInAir count; dashHeadInAir does not, as a head shot must be made with
    // a projectile.
    add("head shots", std::make_unique<goals::HeadShots>(10), mixed, 2);
    // Only kunaiHeadInAir counts, because the dash made in the air is no shot.
    add("air shots", std::make_unique<goals::AirShots>(10), mixed, 1);
    add("kills", std::make_unique<goals::EnemiesKilled>(10), mixed, 1);
    add("a dash kill is no kunai hit",
        std::make_unique<goals::EnemiesHit>(10, DamageType::Projectile), {dashKill}, 0);
    // Five kills, one for each kind, followed by two plain hits on a flyer and a shielder that no
    // kill goal may count.
    const std::vector<Hit> kinds{kill(Fighter),        kill(Flyer), kill(Shooter), kill(Shielder),
                                 kill(FlyingShielder), {Flyer},     {Shielder}};
    add("every kill", std::make_unique<goals::EnemiesKilled>(10), kinds, 5);
    // Flyer and FlyingShielder make two; the last {Flyer} is only a hit. The shield goal gets its
    // two from Shielder and FlyingShielder in the same way.
    add("flying kills", std::make_unique<goals::FlyingEnemiesKilled>(10), kinds, 2);
    add("shield kills", std::make_unique<goals::ShieldEnemiesKilled>(10), kinds, 2);
    add("shooter kills", std::make_unique<goals::ShooterEnemiesKilled>(10), kinds, 1);
    add("endless kills", std::make_unique<goals::InfinityGoal>(), kinds, 5);
    add("one life passes the wrapped count on",
        std::make_unique<goals::OneLife>(std::make_unique<goals::FlyingEnemiesKilled>(10)), kinds,
        2);

    // Each goal is started and stopped within its own turn, so only one listens at a time. The
    // targets of 10 lie above every expected count, so no finite goal is met early, which would
    // hide extra counts.
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.goal->Start();
        Play(c.hits);
        EXPECT_EQ(c.goal->CurrentCount, c.expected);
        c.goal->Stop();
        // The same hits are played again after Stop; a goal still listening would end at twice its
        // expected count.
        Play(c.hits);
        EXPECT_EQ(c.goal->CurrentCount, c.expected) << "a stopped goal no longer listens";
    }
}

TEST_F(GoalCountingTest, AKunaiHeadShotInTheAirCountsForEachOfTheThreeKunaiGoals) {
    AddHero();
    goals::HeadShots head(5);
    goals::AirShots air(5);
    goals::EnemiesHit kunai(5, DamageType::Projectile);
    // The casts give the three different goal types one common pointer type, which the braced list
    // needs. Each goal gets its own hit and is stopped before the next starts.
    for (AbstractGoal* g : {static_cast<AbstractGoal*>(&head), static_cast<AbstractGoal*>(&air),
                            static_cast<AbstractGoal*>(&kunai)}) {
        g->Start();
        Play(Hit{Fighter, DamageType::Projectile, DamageSpot::Head, false, true});
        EXPECT_EQ(g->CurrentCount, 1) << g->Kind();
        g->Stop();
    }
}

TEST_F(GoalCountingTest, WithoutAHeroNoHitCountsAsMadeInTheAir) {
    // AddHero is left out on purpose: the goal has no feet to read and must take the hit as made
    // from the ground, though the Hit says otherwise.
    goals::AirShots air(5);
    air.Start();
    Play(Hit{Fighter, DamageType::Projectile, DamageSpot::Head, false, true});
    EXPECT_EQ(air.CurrentCount, 0);
}

TEST_F(GoalCountingTest, ACombosGoalCountsEachComboOnceAtExactlyItsLength) {
    struct Case {
        int goalCount, sequence;
        std::vector<int> killCounts;  // the combo counter after each counted kill
        int expected;
    };
    // In the third row the counter reaches 2 at the second, fourth and seventh kill, giving 3; the
    // step to 3 in between adds nothing, because only the exact length counts. The fourth row
    // passes 2 just once on its way to 6, giving 1.
    const Case cases[] = {
        {1, 3, {1, 2, 3, 4, 5}, 1},           // a 5-kill combo completes it once, at the third
        {1, 3, {1, 2}, 0},                    // a 2-kill combo does nothing
        {3, 2, {1, 2, 1, 2, 3, 1, 2}, 3},     // three combos passing through two kills
        {3, 2, {1, 2, 3, 4, 5, 6}, 1},        // one long combo is one combo
        {2, 4, {1, 2, 3, 4, 1, 2, 3, 4}, 2},  // met at the last kill
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.goalCount << "x" << c.sequence);
        goals::Combos goal(c.goalCount, c.sequence);
        int changes = 0;
        // The subscription lasts as long as the returned object, so it has to be kept in a
        // variable. Being declared after the goal, it is also dropped before the goal is
        // destroyed.
        auto counted = goal.OnChange.SubscribeScoped([&] { ++changes; });
        goal.Start();
        for (int k : c.killCounts) ComboKill(k);
        EXPECT_EQ(goal.CurrentCount, c.expected);
        // One change is announced for each combo counted, and none for the kills in between.
        EXPECT_EQ(changes, c.expected);
        goal.Stop();
    }
}

TEST_F(GoalCountingTest, AKillThatTheComboCounterDidNotCountDoesNotCountForACombo) {
    goals::Combos goal(1, 2);
    goal.Start();
    // The counter already shows the wanted length, but ComboChange is not raised. The enemy's own
    // kill event follows, and the goal must not take that as a step of the combo.
    combo->KillCount = 2;  // the counter's number, without a counted kill behind it
    Play(Hit{Fighter, DamageType::Dash, DamageSpot::Body, true});
    EXPECT_EQ(goal.CurrentCount, 0);
}

TEST_F(GoalCountingTest, AGoalIsMetOnceAndAStartCountsAfreshFromZero) {
    goals::EnemiesKilled goal(3);
    int changes = 0;
    auto counted = goal.OnChange.SubscribeScoped([&] { ++changes; });
    goal.Start();
    // Five kills against a target of three: the last two must neither raise the count nor announce
    // a change.
    for (int i = 0; i < 5; ++i) Play(Hit{Fighter, DamageType::Dash, DamageSpot::Body, true});
    EXPECT_TRUE(goal.Complete());
    EXPECT_EQ(goal.CurrentCount, 3);
    EXPECT_EQ(changes, 3) << "nothing is said after the goal is met";
    EXPECT_EQ(goal.GetText(), "3/3");

    // Started again without a Stop in between. Were the old subscription kept beside the new one,
    // the single kill below would count as 2.
    goal.Start();
    EXPECT_EQ(goal.CurrentCount, 0);
    EXPECT_FALSE(goal.Complete());
    Play(Hit{Fighter, DamageType::Dash, DamageSpot::Body, true});
    EXPECT_EQ(goal.CurrentCount, 1) << "a restarted goal listens once, not twice";
    goal.Stop();
}

TEST_F(GoalCountingTest, TheEndlessGoalShowsItsKillsAloneAndIsNeverMet) {
    goals::InfinityGoal goal;
    goal.Start();
    EXPECT_EQ(goal.GetText(), "0");
    // Twelve kills give the text "12" with no slash or target, since there is no number to reach.
    for (int i = 0; i < 12; ++i) Play(Hit{Fighter, DamageType::Dash, DamageSpot::Body, true});
    EXPECT_EQ(goal.GetText(), "12");
    EXPECT_EQ(goal.TotalKills(), 12);
    EXPECT_FALSE(goal.Complete());
    goal.Stop();
}

// ---- texts ---------------------------------------------------------------------------------

TEST(GoalTextsTest, EveryKindIsNamedAndDescribedAsThePlayerReadsIt) {
    struct Case {
        std::unique_ptr<AbstractGoal> goal;
        const char* kind;
        const char* name;
        const char* description;
        const char* text;
    };
    // Each row gives the goal, its kind, name, description and progress text. None is started, so
    // the counts read 0. The two EnemiesHit rows share one kind, while name and description take
    // their wording from the damage type. OneLife keeps its own kind and name but builds its
    // description and progress on the goal it wraps.
    Case cases[] = {
        {std::make_unique<goals::EnemiesHit>(3, DamageType::Dash), "EnemiesHit", "Dash Attacks",
         "Perform 3 Dash attack", "0/3"},
        {std::make_unique<goals::EnemiesHit>(8, DamageType::FireflyLink), "EnemiesHit",
         "FireflyLink Attacks", "Perform 8 FireflyLink attack", "0/8"},
        {std::make_unique<goals::AirShots>(15), "AirShots", "Air Shots", "Perform 15 air shots",
         "0/15"},
        {std::make_unique<goals::HeadShots>(15), "HeadShots", "Head Shots", "Perform 15 head shots",
         "0/15"},
        {std::make_unique<goals::EnemiesKilled>(5), "EnemiesKilled", "Enemies Killed",
         "Kill 5 enemies", "0/5"},
        {std::make_unique<goals::FlyingEnemiesKilled>(5), "FlyingEnemiesKilled",
         "Flying Enemies Killed", "Kill 5 flying enemies", "0/5"},
        {std::make_unique<goals::ShieldEnemiesKilled>(3), "ShieldEnemiesKilled",
         "Shield Enemies Killed", "Kill 3 shield enemies", "0/3"},
        {std::make_unique<goals::ShooterEnemiesKilled>(10), "ShooterEnemiesKilled",
         "Shooter Enemies Killed", "Kill 10 shooting enemies", "0/10"},
        {std::make_unique<goals::InfinityGoal>(), "InfinityGoal", "Infinity Goal",
         "Keep going until you drop", "0"},
        {std::make_unique<goals::Combos>(1, 2), "Combos", "2x Combo",
         "Perform a 2 kill combo, 1 time(s)", "0/1"},
        {std::make_unique<goals::OneLife>(std::make_unique<goals::AirShots>(30)), "OneLife",
         "1 Life", "Perform 30 air shots with 1 life", "0/30"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Kind is a C string and is compared by content, since comparing the pointers would not
        // compare the letters.
        EXPECT_STREQ(c.goal->Kind(), c.kind);
        EXPECT_EQ(c.goal->Name(), c.name);
        EXPECT_EQ(c.goal->Description(), c.description);
        EXPECT_EQ(c.goal->GetText(), c.text);
    }
}

// ---- the viewer ----------------------------------------------------------------------------

class GoalViewerTest : public GoalsFixture {
protected:
    GoalViewerTest() {
        engine::Entity* box = scene.CreateEntity("GoalViewer", nullptr, false);
        // The order of the children matters: the progress label is made before the title, and the
        // viewer takes the first text under it as its progress. The title has to be handed over
        // explicitly.
        engine::Entity* label = scene.CreateEntity("Progress", box, true);
        text = label->AddComponent<engine::UiText>();
        title = scene.CreateEntity("Title", box, true)->AddComponent<engine::UiText>();
        viewer = box->AddComponent<goals::GoalViewer>();
        viewer->Title = title;
        // Switched on last, when the texts and the title link are in place for the viewer to find.
        box->SetActive(true);
        scene.Frame(1.0 / 60);  // the viewer's first frame: it hides itself
    }
    void DashKill() { Play(Hit{Fighter, DamageType::Dash, DamageSpot::Body, true}); }
    bool Shown() const { return viewer->GetEntity().ActiveSelf(); }

    goals::GoalViewer* viewer = nullptr;
    engine::UiText* text = nullptr;
    engine::UiText* title = nullptr;
};

TEST_F(GoalViewerTest, TheTitleSaysWhatTheGoalAsksForAndTheProgressHowFarItIs) {
    goals::OneLife alone(std::make_unique<goals::HeadShots>(12));
    viewer->Register(&alone);
    // For a wrapped goal the title joins the inner goal's name and "1 Life"; a plain goal, as
    // below, shows its name alone.
    EXPECT_EQ(title->Text, "Head Shots, 1 Life");
    EXPECT_EQ(text->Text, "0/12") << "the progress is the first text, whatever the title";
    goals::Combos combos(3, 2);
    // Registering replaces the goal shown, with no Clear needed in between.
    viewer->Register(&combos);
    EXPECT_EQ(title->Text, "2x Combo");
    // The viewer is only lent the goals, which live on this test's stack, while the viewer itself
    // lives until the fixture is torn down. Clearing makes it let go before they are destroyed.
    viewer->Clear();
}

TEST_F(GoalViewerTest, TheBarFillsWithTheGoalAndStaysEmptyForTheEndlessOne) {
    engine::Entity* bar = scene.CreateEntity("Bar", &viewer->GetEntity(), true);
    viewer->Bar = bar->AddComponent<engine::UiImage>();
    goals::EnemiesKilled kills(4);
    viewer->Register(&kills);
    EXPECT_EQ(viewer->Bar->FillAmount, 0);
    DashKill();
    // One kill of four fills a quarter of the bar.
    EXPECT_FLOAT_EQ(viewer->Bar->FillAmount, 0.25f);
    viewer->Clear();
    goals::InfinityGoal endless;
    viewer->Register(&endless);
    DashKill();
    EXPECT_EQ(viewer->Bar->FillAmount, 0) << "no end to fill toward";
    viewer->Clear();
    // The share is held between 0 and 1: 9 of 3 would be 3 and becomes 1, and -1 of 3 becomes 0. A
    // target of 0 gives 0 instead of a division by zero.
    EXPECT_EQ(goals::GoalViewer::ProgressOf(9, 3), 1);
    EXPECT_EQ(goals::GoalViewer::ProgressOf(-1, 3), 0);
    EXPECT_EQ(goals::GoalViewer::ProgressOf(2, 0), 0);
}

TEST_F(GoalViewerTest, AMetGoalEndsTheRunAsWonOnceAndTheRunsGoalIsReportedAfterIt) {
    goals::EnemiesKilled goal(3);
    viewer->Register(&goal);
    EXPECT_EQ(text->Text, "0/3");
    EXPECT_FALSE(Shown()) << "hidden outside a run";
    // The goal was registered before the run, and the viewer appears only once the run has been
    // prepared and started.
    gm->PrepGame(false);
    gm->StartGame();
    EXPECT_TRUE(Shown());

    int stops = 0;
    // Counts how often the run stops, to show that the fourth kill below does not end it a second
    // time.
    auto stopped = gm->OnStop.SubscribeScoped([&] { ++stops; });
    DashKill();
    DashKill();
    EXPECT_TRUE(gm->GameInProgress);
    // The third kill meets the goal, and the run ends within that very call: no frame is played
    // before the checks that follow.
    DashKill();
    EXPECT_EQ(text->Text, "3/3");
    EXPECT_FALSE(gm->GameInProgress);
    EXPECT_TRUE(gm->Succeeded);
    EXPECT_FALSE(Shown());
    DashKill();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(text->Text, "3/3") << "a fourth kill changes nothing";

    // The menu's next goal is registered after the run; the run's goal is what is reported.
    goals::EnemiesHit next(3, DamageType::Projectile);
    viewer->Register(&next);
    // The report still describes the run's goal, 3 of 3 kills, although the viewer now holds a
    // fresh goal of another kind.
    const goals::GoalViewer::Report report = viewer->PlayReport();
    EXPECT_EQ(report.Kind, "EnemiesKilled");
    EXPECT_EQ(report.Count, 3);
    EXPECT_EQ(report.Target, 3);
    EXPECT_TRUE(report.Complete);
    EXPECT_EQ(report.Text, "3/3");
    viewer->Clear();
}

TEST_F(GoalViewerTest, ASecondGoalStopsTheFirstAndRegisteringAgainRestartsFromZero) {
    goals::EnemiesKilled kills(5);
    goals::EnemiesHit dashes(5, DamageType::Dash);
    viewer->Register(&kills);
    DashKill();
    EXPECT_EQ(text->Text, "1/5");
    // The first goal is not cleared by hand; registering the second must stop it, or the next dash
    // kill would raise both counts.
    viewer->Register(&dashes);
    EXPECT_EQ(text->Text, "0/5");
    DashKill();
    EXPECT_EQ(kills.CurrentCount, 1) << "the first goal stopped listening";
    EXPECT_EQ(dashes.CurrentCount, 1);

    // Registering the goal already shown starts it over: its count of 1 falls back to 0, and the
    // text follows at once.
    viewer->Register(&dashes);
    EXPECT_EQ(dashes.CurrentCount, 0);
    EXPECT_EQ(text->Text, "0/5");
    DashKill();
    EXPECT_EQ(dashes.CurrentCount, 1) << "one subscription, not two";

    viewer->Clear();
    viewer->Clear();  // nothing to clear: nothing happens
    EXPECT_EQ(viewer->Goal(), nullptr);
    DashKill();
    EXPECT_EQ(dashes.CurrentCount, 1);
}

TEST_F(GoalViewerTest, TheTutorialHidesTheViewerAndALevelGoalLeftListeningDoesNotEndIt) {
    goals::EnemiesHit goal(3, DamageType::Dash);
    viewer->Register(&goal);
    gm->StartTutorial();
    EXPECT_FALSE(Shown());
    // A dash kill is also a dash hit, so three of them meet this goal while the tutorial is
    // running.
    for (int i = 0; i < 3; ++i) DashKill();
    EXPECT_TRUE(goal.Complete());
    EXPECT_TRUE(gm->GameInProgress) << "only the tutorial's last lesson ends it";
    // Nothing else in this test ends the tutorial, so it is ended by hand before the goal is taken
    // away.
    gm->EndGame(true);
    viewer->Clear();
}

TEST_F(GoalViewerTest, StatsCountTheHitsAndKillsOfTheRunAndKeepThemUntilTheNext) {
    // Plays one whole run: kunai hits on a flyer that do not kill, then dash kills, then one more
    // kill after the end. No goal is registered, so the counting does not depend on one.
    auto run = [&](int hits, int kills) {
        gm->PrepGame(false);
        gm->StartGame();
        for (int i = 0; i < hits; ++i) Play(Hit{Flyer, DamageType::Projectile});
        for (int i = 0; i < kills; ++i) DashKill();
        gm->EndGame(false);
        DashKill();  // an enemy dying after the run is none of the run's
    };
    DashKill();
    EXPECT_EQ(viewer->Stats().Kills, 0) << "no run yet";
    run(2, 1);
    // Two kunai hits and one dash kill make 3 hits and 1 kill. Counting the late kill as well
    // would give 4 and 2.
    EXPECT_EQ(viewer->Stats().Hits, 3) << "a kill is a hit too";
    EXPECT_EQ(viewer->Stats().Kills, 1);
    run(0, 2);
    // Two kills alone make 2 hits and 2 kills; carried over from the first run they would be 5 and
    // 3.
    EXPECT_EQ(viewer->Stats().Hits, 2) << "a new run counts from nothing";
    EXPECT_EQ(viewer->Stats().Kills, 2);
}

}  // namespace
