// The hero on a flat ground: waiting, running, dash chains over the swarm, hits, jumps, falls.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "content/HeroContent.h"
#include "content/Layers.h"
#include "engine/audio/AudioBus.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/EnemyActor.h"
#include "game/fireflies/FirefliesController.h"
#include "game/fireflies/Firefly.h"
#include "game/hero/Footing.h"
#include "game/hero/Hero.h"
#include "game/persistence/Cacher.h"
#include "game/skills/Skills.h"

namespace {

/// An enemy-like pooled body that keeps count of the blows it takes.
class Dummy : public EnemyActor {
public:
    // Adds up the damage, so `Taken` is an amount and not a number of blows. Returning true for
    // any type and spot means a zero in a test can't come from this body refusing the hit.
    bool TakeDamage(float damage, DamageType, DamageSpot) override {
        Taken += damage;
        return true;
    }
    ActorState* GetState() const override { return nullptr; }
    void SetState(ActorState*) override {}
    void OnEnable() override { Taken = 0; }  // a new occupant starts unhurt
    float Taken = 0;
};

class HeroTest : public HeroFixture {
protected:
    // Builds the entities first and switches them on in one pass, in list order: Cacher,
    // GameplayManager and Skills come before the ground and the hero. The singleton pointers are
    // read after that pass.
    void SetUp() override {
        HeroFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone. Without this check
        // the hero would be built although the sprites or animations had failed to load.
        if (HasFatalFailure()) return;
        std::vector<engine::Entity*> built;
        built.push_back(Single<Cacher>("Cacher"));
        built.push_back(Single<GameplayManager>("GameplayManager"));
        built.push_back(Single<Skills>("Skills"));
        engine::Entity* ground = scene.CreateEntity("Ground", nullptr, false);
        ground->SetLayer(content::Layer::Ground);
        // A box 4 high centred at y = -2 has its top at y = 0, so heights in the tests below can
        // be read as heights above the ground.
        ground->SetPosition({0, -2, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({4000, 4});
        built.push_back(ground);
        built.push_back(content::BuildHero(scene));
        for (engine::Entity* e : built) e->SetActive(true);
        hero = Hero::Inst;
        gm = GameplayManager::Inst;
        Frames(30);  // settle onto the ground, waiting
    }

    template <class T>
    engine::Entity* Single(const char* name) {
        // Left switched off here. The loop in SetUp switches it on with the others.
        engine::Entity* e = scene.CreateEntity(name, nullptr, false);
        e->AddComponent<T>();
        return e;
    }
    // Each step is a sixtieth of a second, so 60 frames make one second of unscaled time. The
    // waits in the tests are counted this way.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }
    void StartLevel() {
        gm->PrepGame(false);
        gm->StartGame();
    }
    FirefliesController& Swarm() { return hero->HealthAndDashes->Fireflies(); }
    int Dashes() { return hero->HealthAndDashes->Dashes().Remaining(); }
    // Returned as std::string so that EXPECT_EQ compares the text. The autopilot's inner state is
    // read as a plain C string, which is why those checks use EXPECT_STREQ.
    std::string State() { return hero->CurrentState()->Name(); }

    Hero* hero = nullptr;
    GameplayManager* gm = nullptr;
};

// Before the start the hero is in AutoPilot with Waiting as its inner state. StartLevel must move
// it to Running at once, with no frame in between.
TEST_F(HeroTest, WaitsAtTheStartWithTwoFirefliesThenRunsRight) {
    EXPECT_EQ(State(), "AutoPilot");
    EXPECT_STREQ(hero->AutoPilot.Current()->Name(), "Waiting");
    EXPECT_EQ(Swarm().Count(), 2);
    EXPECT_EQ(hero->HealthAndDashes->Dashes().Max, 3);
    EXPECT_TRUE(hero->Footing->OnGround);

    StartLevel();
    EXPECT_EQ(State(), "Running");
    const float x0 = hero->GetEntity().Position().x;
    Frames(60);
    EXPECT_EQ(State(), "Running");
    // Sixty frames are one second, so the run has to average more than 10 units a second while the
    // speed read at the end stays at or below 20.9.
    EXPECT_GT(hero->GetEntity().Position().x, x0 + 10);
    EXPECT_LE(hero->Rb->Velocity().x, 20.9f);
}

TEST_F(HeroTest, AirDashChainSpendsFirefliesAndLandingCallsThemBack) {
    Frames(60);  // the return sound waits until plays start more than a second in
    StartLevel();
    Frames(20);
    const engine::Vec2 p = hero->BodyPosition();
    std::vector<int> dashes;
    for (int i = 0; i < 3; ++i) {
        // The targets climb to the right: p + (6, 5), p + (12, 6), p + (18, 7). Each dash leads
        // further from the ground, so no landing refills the count midway.
        hero->DashEvent(p + engine::Vec2{6.0f * (i + 1), 5.0f + i});
        EXPECT_EQ(State(), "Dashing");
        // Read before a frame runs, so the list proves that the command itself spends the dash: 3
        // becomes 2, then 1, then 0.
        dashes.push_back(Dashes());
        Frames(20);
    }
    EXPECT_EQ(dashes, (std::vector<int>{2, 1, 0}));
    int parked = 0;
    // Two are parked after three dashes, because the hero has one dash more than it has fireflies.
    for (Firefly* f : Swarm().All()) parked += f->IsFollowing() ? 0 : 1;
    EXPECT_EQ(parked, 2);
    hero->DashEvent(p + engine::Vec2{30, 8});
    EXPECT_EQ(Dashes(), 0) << "no dash is left: the command is ignored";

    int returns = 0;
    std::vector<std::string> seen;
    // Running ends the loop only once another state has been recorded, so the fall and the landing
    // have to be seen first. 240 frames, or four seconds, is the limit if the hero fails to land.
    for (int i = 0; i < 240 && !(State() == "Running" && seen.size() > 1); ++i) {
        Frames(1);
        for (auto name : engine::AudioBus::PostedThisFrame())
            returns += name == "kova_firefly_return" ? 1 : 0;
        // Records a state only when it differs from the last one, so `seen` is a list of changes
        // and not of frames.
        if (seen.empty() || seen.back() != State()) seen.push_back(State());
    }
    EXPECT_EQ(State(), "Running");
    EXPECT_EQ(Dashes(), 3);
    // Two fireflies come back but a single sound is expected: the return is announced once for the
    // landing, not once per firefly.
    EXPECT_EQ(returns, 1);
    for (Firefly* f : Swarm().All()) EXPECT_TRUE(f->IsFollowing());
}

// Follows the two fireflies as lives. The first hit leaves one and lowers the dash maximum from 3
// to 2, the second comes too soon, and the third ends the play.
TEST_F(HeroTest, HitsAreSpacedByInvincibilityAndTheLastLifeEndsThePlay) {
    StartLevel();
    Frames(5);
    EXPECT_TRUE(hero->TakeDamage(1, DamageType::Projectile, DamageSpot::Body));
    EXPECT_EQ(State(), "GettingHit");
    EXPECT_EQ(Swarm().Count(), 1);
    EXPECT_EQ(hero->HealthAndDashes->Dashes().Max, 2);
    EXPECT_FALSE(hero->TakeDamage(1, DamageType::Projectile, DamageSpot::Body))
        << "within 2 s of real time";
    engine::Time::SetScale(0.1f);  // slow motion does not stretch invincibility
    // 121 frames are just over 2 s of real time but only about 0.2 s of game time at a scale of
    // 0.1. A timer that ran on game time would still refuse the next hit.
    Frames(121);
    engine::Time::SetScale(1);
    hero->Running.Start();  // the recoil animation runs on slowed game time; skip it
    EXPECT_TRUE(hero->TakeDamage(1, DamageType::Projectile, DamageSpot::Body));
    EXPECT_FALSE(gm->GameInProgress);
    EXPECT_TRUE(gm->Failed());
    EXPECT_STREQ(hero->AutoPilot.Current()->Name(), "Dying");
}

TEST_F(HeroTest, ThornsHurtThroughInvincibilityButNotAnEarlyDash) {
    StartLevel();
    Frames(5);
    ASSERT_TRUE(hero->TakeDamage(1, DamageType::Projectile, DamageSpot::Body));
    // 40 frames are about 0.67 s, well inside the 2 s of invincibility. The timer is therefore
    // still running when the thorn touches the hero below.
    Frames(40);  // the recoil is over
    hero->Running.Start();
    // The thorn is handed straight to OnTriggerEnter, so the test picks the moment of contact
    // instead of waiting for physics to find one.
    engine::Collider* thorn = nullptr;
    {
        engine::Entity* t = scene.CreateEntity("Thorn", nullptr, false);
        t->SetTag("Thorn");
        t->SetLayer(content::Layer::Sensor);
        auto* box = t->AddComponent<engine::BoxCollider>();
        box->SetIsTrigger(true);
        thorn = box;
    }
    // No frame passes between this command and the touch, so the dash is at its very beginning.
    hero->DashEvent(hero->BodyPosition() + engine::Vec2{8, 0});
    hero->OnTriggerEnter(*thorn);
    EXPECT_EQ(Swarm().Count(), 1) << "an early dash refuses damage";
    // Only the state changes between the two touches, and no time passes. The different outcome
    // must come from having left the dash.
    hero->Running.Start();
    hero->OnTriggerEnter(*thorn);
    EXPECT_EQ(Swarm().Count(), 0) << "thorns do not ask the invincibility timer";
    EXPECT_FALSE(gm->GameInProgress);
}

TEST_F(HeroTest, AnUpwardSwipeJumpsOnTheGroundAndDoesNothingInTheAir) {
    StartLevel();
    Frames(10);
    const float y0 = hero->GetEntity().Position().y;
    hero->TornadoEvent(hero->BodyPosition(), {0, 100});
    EXPECT_EQ(State(), "Jumping");
    float top = y0;
    // Follows the jump for at most a second and keeps the greatest height, since the hero may
    // already be lower on the frame that ends the state.
    for (int i = 0; i < 60 && State() == "Jumping"; ++i) {
        Frames(1);
        top = std::max(top, hero->GetEntity().Position().y);
    }
    EXPECT_EQ(State(), "Falling");
    EXPECT_GE(top - y0, 10.0f - 0.5f);
    // The same swipe as before, now in the air. This fixture buys no skill, so the hero must
    // simply go on falling.
    hero->TornadoEvent(hero->BodyPosition(), {0, 100});
    EXPECT_EQ(State(), "Falling") << "no tornado skill: nothing in the air";
}

TEST_F(HeroTest, FallingOutOfTheWorldEndsOnlyAPlay) {
    StartLevel();
    Frames(2);
    hero->Rb->SetPosition({hero->BodyPosition().x, -60});
    // Puts the hero in Falling, so this covers the limit as that state meets it. A later test
    // covers the same limit while Running.
    hero->Falling.Start();
    Frames(2);
    EXPECT_FALSE(gm->GameInProgress);
    EXPECT_TRUE(gm->Failed());
}

}  // namespace

namespace {

// Runs the same dash twice. The first case proves that the blow lands at all; without it, zero
// damage in the recycled case would show nothing.
TEST_F(HeroTest, ADashStrikesOnlyTheEnemyStillOnItsLineNotWhoeverThePoolGaveItsBodyTo) {
    engine::Template* tpl = scene.RegisterTemplate("Test/Dummy", [](engine::Entity& root) {
        root.SetLayer(content::Layer::Enemy);
        MonoCache::AddTo<Dummy>(root);
        root.AddComponent<engine::BoxCollider>()->SetSize({2, 4});
        root.GetComponent<engine::BoxCollider>()->SetIsTrigger(true);
    });
    struct Case {
        const char* name;
        bool recycledBeforeTheBlow;
    };
    for (const Case c : {Case{"struck as it stands", false}, Case{"recycled in between", true}}) {
        SCOPED_TRACE(c.name);
        StartLevel();
        Frames(10);
        const engine::Vec2 p = hero->BodyPosition();
        // The body stands 6 units ahead and the dash aims 12 units ahead, so the line passes
        // through it halfway.
        Dummy* dummy = Cacher::Inst->Reuse<Dummy>(tpl, engine::Vec3{p.x + 6, p.y, 0}, 0, nullptr);
        ASSERT_NE(dummy, nullptr);
        Frames(1);  // the body joins the world
        hero->DashEvent(engine::Vec2{hero->BodyPosition().x + 12, hero->BodyPosition().y});
        ASSERT_EQ(State(), "Dashing");
        if (c.recycledBeforeTheBlow) {
            dummy->Disable();  // back to the pool before the blow lands
            Frames(1);
            // Placed 200 units away, far off a 12-unit dash. OnEnable has set `Taken` back to 0,
            // so any damage found later was dealt to this occupant.
            Dummy* next = Cacher::Inst->Reuse<Dummy>(tpl, engine::Vec3{p.x + 200, p.y, 0}, 0, nullptr);
            ASSERT_EQ(next, dummy) << "the pool hands the same body out again";
        }
        Frames(30);
        if (c.recycledBeforeTheBlow)
            EXPECT_EQ(dummy->Taken, 0) << "the new occupant takes none of the old one's blow";
        else
            EXPECT_GT(dummy->Taken, 0);
        // Clears up for the next case: the body returns to the pool, the play ends, and four
        // seconds pass before StartLevel runs again.
        dummy->Disable();
        gm->EndGame(false);
        Frames(240);
    }
}

}  // namespace

namespace {

// Starts falls from several heights and speeds and counts the landing sound. A drop of 1 unit is
// the silent stumble; 6 units and more must sound exactly once.
TEST_F(HeroTest, EveryRealLandingSoundsHoweverFastTheFallAndAStumbleDoesNot) {
    struct Case {
        float height;  // of the hero's feet above the ground when the fall begins
        float runSpeed;
        bool sounds;
    };
    // Straight down, the body comes to rest a physics step before the feet report the ground.
    const Case cases[] = {{1, 0, false}, {6, 0, true},   {20, 0, true},
                          {60, 0, true}, {20, 20, true}, {60, 20, true}};
    StartLevel();
    Frames(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " units at " << c.runSpeed << "/s");
        // SetPosition places the middle of the body, so half its height is added to bring the feet
        // to `height` above the ground's top at 0.
        hero->Rb->SetPosition({hero->BodyPosition().x, c.height + hero->ColliderSize.y / 2});
        Frames(1);
        // Set after the frame, so it replaces whatever speed the run gave the body during that
        // step.
        hero->Rb->SetVelocity({c.runSpeed, 0});
        hero->Falling.Start();
        int landings = 0;
        for (int i = 0; i < 600 && State() != "Running"; ++i) {
            // Starts a new list of posted sounds, so one landing isn't counted again on the frames
            // after it.
            engine::AudioBus::BeginFrame();
            Frames(1);
            for (std::string_view name : engine::AudioBus::PostedThisFrame())
                landings += name == "kova_ground_level1" ? 1 : 0;
        }
        ASSERT_EQ(State(), "Running");
        EXPECT_EQ(landings, c.sounds ? 1 : 0);
        Frames(10);
        EXPECT_TRUE(hero->Footing->OnGround) << "standing after the landing";
    }
}

}  // namespace

namespace {

// The ledge is a pooled body, so it can vanish under the hero the way a recycled platform does.
// The feet must notice the loss although nothing moved the hero.
TEST_F(HeroTest, GroundGivenBackToThePoolUnderTheHeroLetsItFall) {
    engine::Template* tpl = scene.RegisterTemplate("Test/Ledge", [](engine::Entity& root) {
        root.SetLayer(content::Layer::Ground);
        MonoCache::AddTo<Dummy>(root);
        root.AddComponent<engine::BoxCollider>()->SetSize({40, 2});
    });
    StartLevel();
    Frames(5);
    const engine::Vec2 p = hero->BodyPosition();
    // A ledge under the hero's feet, above the long ground, as the course's platforms are.
    Dummy* ledge = Cacher::Inst->Reuse<Dummy>(tpl, engine::Vec3{p.x + 10, p.y + 2, 0}, 0, nullptr);
    ASSERT_NE(ledge, nullptr);
    hero->Rb->SetPosition({p.x, p.y + 4.5f});
    Frames(40);
    ASSERT_TRUE(hero->Footing->OnGround);
    const float onLedge = hero->BodyPosition().y;
    ledge->Disable();  // the chain gives it back while the hero stands on it
    bool fell = false;
    // Runs all 60 frames even after the fall is noticed, which leaves the hero time to reach the
    // long ground for the last check.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        fell = fell || (State() == "Falling" && !hero->Footing->OnGround);
    }
    EXPECT_TRUE(fell) << "with nothing underfoot the hero falls, it does not run on air";
    EXPECT_LT(hero->BodyPosition().y, onLedge - 1);
    EXPECT_TRUE(hero->Footing->OnGround) << "and it stands on the long ground again";
}

}  // namespace

namespace {

TEST_F(HeroTest, BelowTheWorldThePlayIsLostEvenWhileTheFeetStillReportGround) {
    StartLevel();
    Frames(5);
    ASSERT_EQ(State(), "Running");
    hero->Rb->SetPosition({hero->BodyPosition().x, -60});
    hero->Footing->OnGround = true;  // a ground contact that never ended
    // Called directly instead of through a frame, because a physics step could refresh OnGround
    // and undo the value set above.
    hero->Update();
    // The height alone has to end the play here, since both the Running state and the feet say the
    // hero is standing.
    EXPECT_FALSE(gm->GameInProgress);
    EXPECT_TRUE(gm->Failed());
}

}  // namespace

namespace {

TEST_F(HeroTest, AHeroPerchedOnALipItsFeetMissRunsOnInsteadOfStandingStill) {
    engine::Template* tpl = scene.RegisterTemplate("Test/Lip", [](engine::Entity& root) {
        root.SetLayer(content::Layer::Ground);
        MonoCache::AddTo<Dummy>(root);
        root.AddComponent<engine::BoxCollider>()->SetSize({40, 2});
    });
    StartLevel();
    Frames(5);
    const engine::Vec2 p = hero->BodyPosition();
    const float halfBody = hero->ColliderSize.x / 2;
    // The ledge ends just past the body's left side: the body rests on its corner, the narrower
    // feet hang over the drop, and nothing pushes the hero either way.
    const float ledgeRight = p.x - halfBody + 0.04f;
    // With a width of 40, a centre at ledgeRight - 20 puts the right edge exactly at ledgeRight.
    // The body overlaps the ledge by 0.04 units. The top lies at p.y + 4.
    Dummy* ledge = Cacher::Inst->Reuse<Dummy>(tpl, engine::Vec3{ledgeRight - 20, p.y + 3, 0}, 0,
                                              nullptr);
    ASSERT_NE(ledge, nullptr);
    hero->Falling.Start();
    Frames(1);  // the run's last push goes out with this step
    // The body's underside starts 0.02 above the ledge's top, close enough to settle on the corner
    // without starting inside it.
    hero->Rb->SetPosition({p.x, p.y + 4 + hero->ColliderSize.y / 2 + 0.02f});
    // With no sideways speed left, the hero can't drift off the corner by itself. Whatever frees
    // it has to come from its own code.
    hero->Rb->SetVelocity({0, 0});
    Frames(240);
    EXPECT_TRUE(hero->Footing->OnGround) << "it slid off the lip and stands on the ground below";
    EXPECT_EQ(State(), "Running");
    EXPECT_GT(hero->BodyPosition().x, p.x + 1) << "and runs on";
}

}  // namespace
