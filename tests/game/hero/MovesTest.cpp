// The three swipe moves and the shadow clone on the real content: the dodge's two shadow steps a
// landing, the tornado's wind-up and its one blow to each enemy in reach, the dive's rings, the
// four moves' refusal of damage, swipes in every state, and the clone's echo nine frames late.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "content/CameraContent.h"
#include "content/CombatContent.h"
#include "content/HeroContent.h"
#include "content/Layers.h"
#include "content/MovesContent.h"
#include "engine/anim/AnimationController.h"
#include "engine/audio/AudioBus.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/camera/CamFollow.h"
#include "game/camera/MainCam.h"
#include "game/combat/BombBlaster.h"
#include "game/combat/ComboCounter.h"
#include "game/combat/DamageSing.h"
#include "game/combat/ShadowClone.h"
#include "game/combat/StandInEnemy.h"
#include "game/combat/Tornado.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/AggroDetection.h"
#include "game/hero/Footing.h"
#include "game/hero/Hero.h"
#include "game/persistence/Cacher.h"
#include "game/skills/Skills.h"

namespace {

using combattest::StandInEnemy;
using engine::Vec2;
using hero::Dodging;

// Starts each test with the three moves bought and the hero running on flat ground. It also keeps
// a log of posted sounds that outlasts the frame in which they were posted.
class MovesTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        if (HasFatalFailure()) return;
        content::RegisterMoveTemplates(scene);
        enemyTemplate = scene.RegisterTemplate("Test/Enemy", [](engine::Entity& root) {
            root.SetTag("Enemy");
            root.SetLayer(content::Layer::Enemy);
            root.AddComponent<engine::Rigidbody>(engine::BodyType::Kinematic);
            root.AddComponent<engine::BoxCollider>(Vec2{1.2f, 3})->SetIsTrigger(true);
            // a second tagged collider: one enemy, two ways into every reach
            engine::Entity* head = root.GetScene().CreateEntity("Head", &root, true);
            head->SetTag("Enemy");
            head->SetLayer(content::Layer::Enemy);
            // The body's box reaches 1.5 above its centre and the head's spans 1.5 to 2.5, so the
            // two meet and one move can easily touch both.
            head->SetLocalPosition({0, 2, 0});
            head->AddComponent<engine::BoxCollider>(Vec2{1, 1})->SetIsTrigger(true);
            root.AddComponent<HealthBar>();
            // 1000 is far above what a test here deals to one enemy. Three dive rings of 80, for
            // example, add up to 240.
            MonoCache::AddTo<StandInEnemy>(root)->StartHealth = 1000;
        });
        std::vector<engine::Entity*> built;
        built.push_back(Single<Cacher>("Cacher"));
        built.push_back(Single<GameplayManager>("GameplayManager"));
        built.push_back(Single<Skills>("Skills"));
        built.push_back(content::BuildHitPauseAndCombo(scene));
        engine::Entity* ground = scene.CreateEntity("Ground", nullptr, false);
        ground->SetTag("Ground");
        ground->SetLayer(content::Layer::Ground);
        ground->SetPosition({0, -2, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({4000, 4});
        built.push_back(ground);
        built.push_back(content::BuildHero(scene));
        for (engine::Entity* e : built) e->SetActive(true);
        hero = Hero::Inst;
        gm = GameplayManager::Inst;
        // Bought afresh before each test, so the test that takes Dive away doesn't change what the
        // following ones start with.
        for (Skills::Skill* s : {&Skills::Dodge, &Skills::Tornado, &Skills::Dive})
            s->SetBought(true);
        Frames(30);
        gm->PrepGame(false);
        gm->StartGame();
        Frames(10);
    }
    void TearDown() override {
        // The time scale is static and outlives the scene. A test that ends while time is slowed
        // would otherwise hand its slow motion to the next test.
        engine::Time::SetScale(1);
        HeroFixture::TearDown();
    }

    template <class T>
    engine::Entity* Single(const char* name) {
        engine::Entity* e = scene.CreateEntity(name, nullptr, false);
        e->AddComponent<T>();
        return e;
    }
    // Collects on both sides of the step. The first call must come before BeginFrame, which starts
    // a new list; sounds posted by a command between two frames would be lost without it.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Collect();  // what the test's own commands posted since the last frame
            engine::AudioBus::BeginFrame();
            seen = 0;
            scene.Frame(1.0 / 60);
            Collect();
        }
    }
    // Copies the names not yet taken, from index `seen` on. With three names in the list and
    // `seen` at 1, two are added. A second call in the same frame adds nothing, so calling it
    // freely is harmless.
    void Collect() {
        const auto names = engine::AudioBus::PostedThisFrame();
        for (std::size_t i = seen; i < names.size(); ++i) posted.emplace_back(names[i]);
        seen = names.size();
    }
    // Counts since the fixture was set up, not since the last frame. It collects first, so a sound
    // posted by a command counts before any frame has run.
    int Posted(const std::string& name) {
        Collect();
        int n = 0;
        for (const std::string& p : posted) n += p == name;
        return n;
    }
    std::string State() const { return hero->CurrentState()->Name(); }
    // Takes a body from the pool, possibly one used before. The tests let a frame pass before
    // relying on physics to find it.
    StandInEnemy* EnemyAt(Vec2 at) {
        return Cacher::Inst->Reuse<StandInEnemy>(enemyTemplate, engine::Vec3(at), 0, nullptr);
    }
    /// Up in the air, well above the ground, falling.
    void Airborne(float height = 20) {
        hero->Rb->SetPosition({hero->BodyPosition().x, height});
        hero->Rb->SetVelocity({0, 0});
        // Entered by hand after the move. The two frames that follow let the feet lose their old
        // contact before OnGround is checked.
        hero->Falling.Start();
        Frames(2);
        ASSERT_FALSE(hero->Footing->OnGround);
    }
    // Switching the indicators on is what charges the hero: an air tornado is refused before this
    // call and accepted after it.
    void Charge() { hero->EnableEnergyIndicators(true); }
    // Gives up silently after `most` frames, so a caller that depends on the hero running has to
    // check State() itself.
    void UntilRunning(int most = 300) {
        for (int i = 0; i < most && State() != "Running"; ++i) Frames(1);
    }
    /// The discs out now, as the dive set them off.
    std::vector<BombBlaster*> Blasts() {
        std::vector<BombBlaster*> found, out;
        for (engine::Entity* root : scene.Roots()) root->GetComponentsInChildren(found);
        // Discs that have gone back to the pool may still hang in the scene, so only the enabled
        // ones count as out.
        for (BombBlaster* b : found)
            if (b->IsActiveAndEnabled()) out.push_back(b);
        return out;
    }
    int HitsOfType(const StandInEnemy& e, DamageType type) const {
        int n = 0;
        for (const combattest::TakenHit& h : e.Hits) n += h.Type == type;
        return n;
    }

    Hero* hero = nullptr;
    GameplayManager* gm = nullptr;
    engine::Template* enemyTemplate = nullptr;
    // Every sound name collected since the fixture began, in the order it was posted.
    std::vector<std::string> posted;
    // How many names of the current frame's list are already in `posted`. It goes back to 0
    // whenever a new list begins.
    std::size_t seen = 0;
};

// ---- the dodge ---------------------------------------------------------------------------

TEST_F(MovesTest, TwoDodgesALandingTheFirstTurnedToTheSwipeAndAHitGivesThemBack) {
    // Height gives the test room for two full steps and a refused third one before the hero can
    // land and earn new attempts.
    Airborne(40);
    hero->DodgeEvent(hero->BodyPosition(), {-120, 10});
    EXPECT_EQ(State(), "Dodging");
    EXPECT_FALSE(hero->FacingRight()) << "turned toward the swipe first";
    EXPECT_EQ(Posted("kova_shadowstep"), 1);
    Frames(4);
    EXPECT_LT(hero->Rb->Velocity().x, -20) << "a step to the left, five a second per unit of mass";
    for (int i = 0; i < 30 && State() == "Dodging"; ++i) Frames(1);
    EXPECT_EQ(State(), "Falling") << "the step is over in a quarter second";
    hero->DodgeEvent(hero->BodyPosition(), {120, 0});
    EXPECT_EQ(State(), "Dodging");
    EXPECT_TRUE(hero->FacingRight());
    // 20 frames are a third of a second, longer than the quarter-second step. The third swipe is
    // therefore refused for lack of attempts and not because a dodge is still running.
    Frames(20);
    hero->DodgeEvent(hero->BodyPosition(), {120, 0});
    EXPECT_NE(State(), "Dodging") << "a third before landing is refused";
    EXPECT_EQ(hero->DodgeAttempts.Remaining(), 0);

    Frames(120);  // past the invincibility of the start
    ASSERT_TRUE(hero->TakeDamage(1, DamageType::Projectile, DamageSpot::Body));
    EXPECT_EQ(hero->DodgeAttempts.Remaining(), 2) << "a hit gives the dodges back";
    UntilRunning();
    EXPECT_EQ(hero->DodgeAttempts.Remaining(), 2);
}

TEST_F(MovesTest, ADodgeFadesTheHeroOutAndBackInWithItsShadowShowingMeanwhile) {
    hero->DodgeEvent(hero->BodyPosition(), {120, 0});
    ASSERT_NE(hero->ShadowStep, nullptr);
    EXPECT_TRUE(hero->ShadowStep->ActiveSelf());
    // Begins at full opacity and keeps the minimum, because the hero is faded out only in the
    // middle of the step and is back to 1 by its end.
    float lowest = 1;
    for (int i = 0; i < 30 && State() == "Dodging"; ++i) {
        Frames(1);
        lowest = std::min(lowest, hero->Alpha());
    }
    EXPECT_LT(lowest, 0.1f);
    EXPECT_FLOAT_EQ(hero->Alpha(), 1);
    EXPECT_FALSE(hero->ShadowStep->ActiveSelf());
    EXPECT_FALSE(hero->Collider->IsTrigger()) << "solid again after the step";

    hero->DodgeEvent(hero->BodyPosition(), {120, 0});
    Frames(4);
    hero->DashEvent(hero->BodyPosition() + Vec2{8, 4});  // cut short by a dash
    EXPECT_EQ(State(), "Dashing");
    EXPECT_FLOAT_EQ(hero->Alpha(), 1) << "the hero shows again at once";
    // A fade left over from the dodge that was cut short would pull the opacity away from 1 again
    // during these frames.
    Frames(30);
    EXPECT_FLOAT_EQ(hero->Alpha(), 1);
}

// Compares two steps from the same spot by the left edge of the view. The one going out must lose
// speed on each frame outside; the one going in must keep its full speed.
TEST_F(MovesTest, ADodgeThatCarriesTheHeroOutOfViewSlowsByAFifthEachFrameOutside) {
    engine::Entity* camera = content::BuildCamera(scene);
    camera->SetActive(true);
    Frames(12);  // the visible area is measured a moment in
    ASSERT_TRUE(MainCam::Inst && MainCam::Inst->Measured());
    // The view holds still, so where it ends is where the step leaves it.
    camera->GetComponent<CamFollow>()->SetEnabled(false);
    struct Case {
        const char* name;
        float swipe;
        bool leavesView;
    };
    // Just inside the left edge.
    for (const Case c :
         {Case{"out past the edge", -120, true}, Case{"into the view", 120, false}}) {
        SCOPED_TRACE(c.name);
        hero->Running.Start();
        Airborne(30);
        const MainCam::Box& view = MainCam::Inst->BoundsOnZ();
        // 1.5 units inside the edge: near enough for a step to the left to leave the view early
        // and give several frames outside.
        hero->Rb->SetPosition({view.Min().x + 1.5f, view.Center.y + 5});
        Frames(1);
        hero->DodgeEvent(hero->BodyPosition(), {c.swipe, 0});
        ASSERT_EQ(State(), "Dodging");
        // Both cases use the same loop. 12 frames are 0.2 s, so the samples lie within the
        // quarter-second step.
        std::vector<float> outside;  // the speed on each frame the hero ends out of view
        float inside = 0;
        for (int i = 0; i < 12 && State() == "Dodging"; ++i) {
            Frames(1);
            const float v = hero->Rb->Velocity().x;
            if (hero->GetEntity().Position().x < MainCam::Inst->BoundsOnZ().Min().x)
                outside.push_back(v);
            else
                inside = v;
        }
        if (!c.leavesView) {
            EXPECT_TRUE(outside.empty());
            // The inward step is the control: its last speed must still be the full one, so the
            // slowing can't be a general drag on the dodge.
            EXPECT_FLOAT_EQ(inside, Dodging::SideSpeed * hero->Rb->Mass());
            continue;
        }
        // Three samples give two ratios, enough to show that the loss repeats and doesn't happen
        // just once at the edge.
        ASSERT_GE(outside.size(), 3u);
        // Begins at 1 because each speed is divided by the one before it. Losing a fifth turns -50
        // into -40, a ratio of 0.8; the division cancels the sign of the leftward speed.
        for (std::size_t k = 1; k < outside.size(); ++k)
            EXPECT_NEAR(outside[k] / outside[k - 1], Dodging::OutOfViewKeep, 0.01f);
    }
}

// ---- the tornado -------------------------------------------------------------------------

TEST_F(MovesTest, ATornadoNeedsTheChargeAndRisesTwentyFiveUnitsOncePerLanding) {
    // Goes through the conditions in turn: refused without a charge, accepted with one, refused a
    // second time in the same air, and available again after landing.
    Airborne(10);
    hero->TornadoEvent(hero->BodyPosition(), {0, 120});
    EXPECT_EQ(State(), "Falling") << "not charged: nothing in the air";
    Charge();
    const float y0 = hero->GetEntity().Position().y;
    hero->TornadoEvent(hero->BodyPosition(), {0, 120});
    ASSERT_EQ(State(), "TornadoSlashing");
    // The attempt is gone as soon as the swipe is accepted, before a frame has run.
    EXPECT_EQ(hero->TornadoAttempts.Remaining(), 0);
    EXPECT_TRUE(hero->EnergyIndicator->ActiveSelf()) << "with the dive too, the charge stays";
    EXPECT_TRUE(hero->TornadoRange->Enabled());
    Frames(10);
    EXPECT_LT(hero->GetEntity().Position().y - y0, 2) << "slowly while the wind winds up";
    float top = y0;
    for (int i = 0; i < 120 && State() == "TornadoSlashing"; ++i) {
        Frames(1);
        top = std::max(top, hero->GetEntity().Position().y);
    }
    EXPECT_EQ(State(), "Falling");
    // Measured from the height before the swipe, so the 25 units include the slow climb of the
    // wind-up.
    EXPECT_NEAR(top - y0, 25, 1.5f);
    EXPECT_FALSE(hero->TornadoRange->Enabled());
    // The charge was left lit by the first tornado, so what refuses this swipe is the spent
    // attempt.
    hero->TornadoEvent(hero->BodyPosition(), {0, 120});
    EXPECT_EQ(State(), "Falling") << "one a landing";
    UntilRunning();
    EXPECT_EQ(hero->TornadoAttempts.Remaining(), 1);
}

TEST_F(MovesTest, WithoutTheDiveSkillATornadoSpendsTheCharge) {
    // Counterpart of the test above, where the indicator stays lit because the dive could still
    // use the charge.
    Skills::Dive.SetBought(false);
    Airborne(10);
    Charge();
    hero->TornadoEvent(hero->BodyPosition(), {0, 120});
    ASSERT_EQ(State(), "TornadoSlashing");
    EXPECT_FALSE(hero->EnergyIndicator->ActiveSelf());
}

TEST_F(MovesTest, TheTornadoStrikesEachEnemyInReachOnceThoseInsideFirstThenEachComer) {
    Airborne(6);
    const Vec2 p = hero->BodyPosition();
    // Three places, three expectations: 3 units to the side is in reach from the start, 16 units
    // up is reached during the climb, and 30 units to the side stays out of reach.
    StandInEnemy* inside = EnemyAt(p + Vec2{3, -1});
    StandInEnemy* above = EnemyAt(p + Vec2{1, 16});  // met on the way up
    StandInEnemy* far = EnemyAt(p + Vec2{30, 0});
    Frames(1);
    Charge();
    hero->TornadoEvent(p, {0, 120});
    ASSERT_EQ(State(), "TornadoSlashing");
    Frames(5);
    EXPECT_TRUE(inside->Hits.empty()) << "nothing is struck during the wind-up";
    // -1 means not struck yet. Each variable keeps the first loop frame on which its enemy has a
    // hit.
    int insideStruckAt = -1, aboveStruckAt = -1;
    for (int i = 0; i < 120 && State() == "TornadoSlashing"; ++i) {
        Frames(1);
        if (insideStruckAt < 0 && !inside->Hits.empty()) insideStruckAt = i;
        if (aboveStruckAt < 0 && !above->Hits.empty()) aboveStruckAt = i;
    }
    // An inside enemy that was not struck at all would still pass here with -1. The check for
    // exactly one hit below catches that.
    EXPECT_LT(insideStruckAt, aboveStruckAt) << "the one above only as the hero reaches it";
    for (StandInEnemy* e : {inside, above}) {
        ASSERT_EQ(e->Hits.size(), 1u) << "once, though both its colliders came into reach";
        EXPECT_FLOAT_EQ(e->Hits[0].Damage, 100);
        EXPECT_EQ(e->Hits[0].Type, DamageType::Tornado);
        EXPECT_EQ(e->Hits[0].Spot, DamageSpot::Overall);
    }
    EXPECT_TRUE(far->Hits.empty());
    // Two enemies were struck, but the finishing sound belongs to the move and is posted once.
    EXPECT_EQ(Posted("kova_finisher_tornado"), 1);
}

// Covers both ends of the whirlwind: it must go away by itself after the hero has left the state,
// and the hero must leave the state even if it disappears early.
TEST_F(MovesTest, TheWhirlwindPlaysOutAndGoesBackToThePoolAndAGoneOneHoldsNoOne) {
    Airborne(10);
    Charge();
    hero->TornadoEvent(hero->BodyPosition(), {0, 120});
    Tornado* wind = nullptr;
    // Whirlwinds waiting in the pool may be found too, so only an enabled one is taken.
    for (engine::Entity* root : scene.Roots())
        if (auto* t = root->GetComponentInChildren<Tornado>(); t && t->IsActiveAndEnabled())
            wind = t;
    ASSERT_NE(wind, nullptr);
    for (int i = 0; i < 120 && State() == "TornadoSlashing"; ++i) Frames(1);
    EXPECT_TRUE(wind->Finishing());
    Frames(60);
    EXPECT_FALSE(wind->IsActiveAndEnabled()) << "played out and given back";

    // A whirlwind taken away mid wind-up (the pool's trim, say) still lets the hero rise.
    UntilRunning();
    Airborne(10);
    Charge();
    hero->TornadoEvent(hero->BodyPosition(), {0, 120});
    ASSERT_EQ(State(), "TornadoSlashing");
    for (engine::Entity* root : scene.Roots())
        if (auto* t = root->GetComponentInChildren<Tornado>(); t && t->IsActiveAndEnabled())
            t->Disable();
    // With the whirlwind gone, nothing is left to report the end of the wind-up, so the hero's
    // state has to carry on without it.
    for (int i = 0; i < 120 && State() == "TornadoSlashing"; ++i) Frames(1);
    EXPECT_EQ(State(), "Falling");
}

// Checks the loaded asset itself, with no hero involved. A failure here points at the drawing and
// not at the code that plays it.
TEST_F(MovesTest, TheWhirlwindsDrawingWindsUpToItsMarkSpinsAndPlaysOutOnDone) {
    // A wind-up without its mark, or a play-out that loops, would hold the hero or the pool's
    // whirlwind for ever: the effect copes, but the drawing is meant to carry it.
    const auto* anim = scene.LoadResource<engine::AnimationController>("tornado");
    ASSERT_NE(anim, nullptr);
    const int windUp = anim->FindState(Tornado::WindUpState);
    const int spin = anim->FindState(Tornado::SpinState);
    const int done = anim->FindTrigger(Tornado::Done);
    // These have to be fatal, because the numbers are used as indexes below and a negative one
    // marks a name that was not found.
    ASSERT_GE(windUp, 0);
    ASSERT_GE(spin, 0);
    ASSERT_GE(done, 0);
    const auto& w = anim->StateAt(windUp);
    EXPECT_FALSE(w.Loop);
    ASSERT_EQ(w.Events.size(), 1u);
    EXPECT_EQ(w.Events[0].Argument, Tornado::WindUpAction);
    EXPECT_LT(w.Events[0].Time, 1);
    EXPECT_TRUE(anim->StateAt(spin).Loop);
    EXPECT_FALSE(anim->StateAt(done).Loop);
    // Walks through all states of the controller, so a frame without its sprite is found even in a
    // state that this test doesn't name.
    for (int i = 0; i < static_cast<int>(anim->StateCount()); ++i)
        for (const engine::Sprite* frame : anim->StateAt(i).Sprites) EXPECT_NE(frame, nullptr);
}

// ---- the dive ----------------------------------------------------------------------------

TEST_F(MovesTest, ADiveLandsWithOneRingAFireflyEachWiderThenRecovers) {
    Skills::MoreFireflies.SetBought(true);
    // Brings the hero to three fireflies, which is what makes the dive set off three rings.
    hero->HealthAndDashes->Replenish(3);
    Airborne(15);
    Charge();
    // The hero hangs at about 15, so 13 below it is close to the ground and 4 to the side is well
    // within the smallest ring of 20.
    const StandInEnemy* near = EnemyAt(hero->BodyPosition() + Vec2{4, -13});
    Frames(1);
    hero->DiveEvent(hero->BodyPosition(), {0, -120});
    ASSERT_EQ(State(), "Diving");
    EXPECT_EQ(Posted("kova_lance_start"), 1);
    for (int i = 0; i < 30 && State() == "Diving"; ++i) Frames(1);
    ASSERT_EQ(State(), "DivingWait");
    EXPECT_EQ(Posted("kova_lance_end"), 1);
    std::vector<float> radii;
    // Read on the very frame the dive ends, before any disc can finish and go back to the pool.
    for (BombBlaster* b : Blasts()) {
        EXPECT_FLOAT_EQ(b->Damage(), 80);
        EXPECT_EQ(b->Type(), DamageType::Dive);
        radii.push_back(b->Radius());
    }
    // The scene's order of the discs isn't part of the rule, so the radii are sorted before they
    // are compared.
    std::sort(radii.begin(), radii.end());
    EXPECT_EQ(radii, (std::vector<float>{20, 30, 40}));
    EXPECT_FALSE(hero->EnergyIndicator->ActiveSelf()) << "the charge is spent";
    Frames(20);
    // Three rings give three hits although the enemy has two colliders, so each ring counts the
    // enemy and not the collider.
    EXPECT_EQ(HitsOfType(*near, DamageType::Dive), 3) << "each ring strikes it once";
    UntilRunning(120);
    EXPECT_EQ(State(), "Running");
    EXPECT_TRUE(hero->Footing->OnGround);
}

TEST_F(MovesTest, ADiveOnTheGroundRunsAtOnceAndIntoAGapFallsOn) {
    Charge();
    int diving = 0, running = 0;
    // The two subscriptions live as long as d and r do. Dropping the returned values would end the
    // counting at once.
    auto d = hero->Diving.Event.SubscribeScoped([&] { ++diving; });
    auto r = hero->Running.Event.SubscribeScoped([&] { ++running; });
    hero->DiveEvent(hero->BodyPosition(), {0, -120});
    EXPECT_EQ(State(), "Running");
    EXPECT_EQ(diving, 0);
    // Diving on the ground starts Running from inside its own start. The counts pin down the order
    // of that hand-over: two Running events and none for Diving.
    EXPECT_EQ(running, 2) << "the dive handed over before its own entry was told";

    // Over a gap: below the platforms' tops the hero stops diving and falls.
    hero->Rb->SetPosition({hero->BodyPosition().x, 10});
    hero->Falling.Start();
    Frames(2);
    engine::Entity* ground = nullptr;
    for (engine::Entity* root : scene.Roots())
        if (root->Name() == "Ground") ground = root;
    ASSERT_NE(ground, nullptr);
    // Without the ground there is nothing to land on, so the dive has to be ended by its own
    // height limit.
    ground->SetActive(false);
    Frames(1);
    Charge();
    hero->DiveEvent(hero->BodyPosition(), {0, -120});
    ASSERT_EQ(State(), "Diving");
    for (int i = 0; i < 30 && State() == "Diving"; ++i) Frames(1);
    EXPECT_EQ(State(), "Falling");
    // Rings belong to a landing; a dive that turns into a fall must not set any off.
    EXPECT_TRUE(Blasts().empty());
}

// ---- all four ----------------------------------------------------------------------------

TEST_F(MovesTest, NoneOfTheFourMovesTakesAHitNorAThorn) {
    struct Case {
        const char* name;
        // Enters the state directly, past the checks on attempts, charge and skill. The test is
        // about the state's answer to damage and not about how the hero got there.
        void (*enter)(Hero&);
    };
    const Case cases[] = {
        {"Dodging", [](Hero& h) { h.Dodging.Start(); }},
        {"TornadoSlashing", [](Hero& h) { h.TornadoSlashing.Start(); }},
        {"Diving", [](Hero& h) { h.Diving.Start(); }},
        {"DivingWait", [](Hero& h) { h.DivingWait.Start(); }},
    };
    engine::Entity* t = scene.CreateEntity("Thorn", nullptr, false);
    t->SetTag("Thorn");
    t->SetLayer(content::Layer::Sensor);
    auto* thorn = t->AddComponent<engine::BoxCollider>();
    thorn->SetIsTrigger(true);
    // 130 frames are about 2.2 s, past the 2 s of invincibility, so a refused hit can only be the
    // work of the state.
    Frames(130);  // past the invincibility of a fresh play
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Airborne(20);
        c.enter(*hero);
        ASSERT_EQ(State(), c.name);
        const int lives = hero->HealthAndDashes->FireflyCount();
        EXPECT_FALSE(hero->TakeDamage(1, DamageType::Projectile, DamageSpot::Body));
        // Thorns don't ask the invincibility timer, so this is a second and separate way for
        // damage to come in.
        hero->OnTriggerEnter(*thorn);
        EXPECT_EQ(hero->HealthAndDashes->FireflyCount(), lives);
        EXPECT_EQ(State(), c.name);
        // Leaves the move by force, so the next case doesn't begin inside the previous one.
        hero->Running.Start();
    }
}

// Ten states with four swipes each make 40 pairs. Whatever a swipe interrupts, the hero must come
// back to Running with nothing left over from the move.
TEST_F(MovesTest, SwipesEveryWayInEveryStateLeaveTheHeroInOneState) {
    const Vec2 ways[] = {{0, 120}, {0, -120}, {120, 0}, {-120, 0}};
    ::HeroState* states[] = {
        &hero->Running,  &hero->Jumping, &hero->Dashing,         &hero->Falling, &hero->GettingHit,
        &hero->Throwing, &hero->Dodging, &hero->TornadoSlashing, &hero->Diving,  &hero->DivingWait};
    for (::HeroState* s : states) {
        for (const Vec2 way : ways) {
            SCOPED_TRACE(testing::Message() << s->Name() << " then " << way.x << "," << way.y);
            Airborne(15);
            Charge();
            // Dashing and Throwing are started directly here, so each first gets the target that
            // its usual command would have supplied.
            if (s == &hero->Dashing) hero->HealthAndDashes->QueueTarget(hero->BodyPosition());
            if (s == &hero->Throwing) hero->ThrowingAttempts.Targets.push_back({0, 0});
            s->Start();
            const Vec2 at = hero->BodyPosition();
            // Stands in for the swipe reader: up is the tornado, down is the dive, sideways is the
            // dodge. Each direction in the table sets exactly one of them off.
            if (way.y > 0) hero->TornadoEvent(at, way);
            if (way.y < 0) hero->DiveEvent(at, way);
            if (way.x != 0) hero->DodgeEvent(at, way);
            Frames(3);
            ASSERT_NE(hero->CurrentState(), nullptr);
            UntilRunning(400);
            EXPECT_EQ(State(), "Running") << "every move ends back on its feet";
            // Full opacity and a disabled tornado range show that an interrupted dodge or tornado
            // has cleaned up after itself.
            EXPECT_FLOAT_EQ(hero->Alpha(), 1);
            EXPECT_FALSE(hero->TornadoRange->Enabled());
        }
    }
}

// ---- the shadow clone --------------------------------------------------------------------

class CloneTest : public MovesTest {
protected:
    // Takes the clone from the pool once the hero is running. Its history therefore starts empty,
    // right before the test's first own frame.
    void SetUp() override {
        MovesTest::SetUp();
        if (HasFatalFailure()) return;
        clone = Cacher::Inst->Reuse<ShadowClone>(scene.FindTemplate(ShadowClone::TypeName));
        ASSERT_NE(clone, nullptr);
        ASSERT_EQ(ShadowClone::Active(), clone);
    }
    ShadowClone* clone = nullptr;
};

// Keeps its own record of the hero's positions and compares the clone with the entry nine frames
// back.
TEST_F(CloneTest, NothingShowsForNineFramesThenTheHeroNineFramesLate) {
    std::vector<engine::Vec3> heroAt;
    for (int i = 0; i < 9; ++i) {
        Frames(1);
        heroAt.push_back(hero->GetEntity().Position());
        EXPECT_EQ(clone->Sr->Sprite, nullptr) << "frame " << i;
    }
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        heroAt.push_back(hero->GetEntity().Position());
        ASSERT_NE(clone->Sr->Sprite, nullptr);
        const engine::Vec3 shown = clone->GetEntity().Position();
        // size() - 1 is the current frame. On the first pass the list holds ten entries, so 10 - 1
        // - 9 = 0 and the clone must stand where the hero was on the very first frame.
        const engine::Vec3 then = heroAt[heroAt.size() - 1 - ShadowClone::FrameDelay];
        EXPECT_NEAR(shown.x, then.x, 0.05f) << "frame " << i;
    }
    EXPECT_LT(clone->Sr->SortingOrder, hero->Render->SortingOrder) << "behind the hero";
}

TEST_F(CloneTest, ADashBlowIsStruckAgainNineFramesLaterWithItsDamageButFirefliesAreNot) {
    // 12 frames are more than the delay of nine, so the clone is already showing when the dash
    // begins.
    Frames(12);
    StandInEnemy* target = EnemyAt(hero->BodyPosition() + Vec2{6, 0});
    Frames(1);
    hero->DashEvent(hero->BodyPosition() + Vec2{12, 0});
    // Both keep the engine's frame number of the first time the hit count reaches one and two.
    // Their difference is the delay in frames.
    long struck = -1, echoed = -1;
    for (int i = 0; i < 40; ++i) {
        Frames(1);
        if (struck < 0 && target->Hits.size() == 1) struck = engine::Time::Frame();
        if (echoed < 0 && target->Hits.size() == 2) echoed = engine::Time::Frame();
    }
    ASSERT_EQ(target->Hits.size(), 2u);
    EXPECT_EQ(echoed - struck, ShadowClone::FrameDelay);
    EXPECT_EQ(target->Hits[1].Type, DamageType::ShadowClone);
    EXPECT_FLOAT_EQ(target->Hits[1].Damage, target->Hits[0].Damage);
    EXPECT_FLOAT_EQ(target->Hits[0].Damage, 50);
    EXPECT_EQ(clone->Echoes(), 1);

    // Each kind gets 12 frames, more than the delay, so an echo would have time to arrive and be
    // counted.
    for (DamageType kind :
         {DamageType::FireflyLink, DamageType::FireflyRevenge, DamageType::FireflyCharge}) {
        target->TakeDamage(10, kind, DamageSpot::Overall);
        Frames(12);
    }
    // Two hits from the dash and its echo plus three firefly blows make five. An echo of the echo
    // would have come nine frames after it and made six.
    EXPECT_EQ(target->Hits.size(), 5u) << "firefly blows and the echo itself are not echoed";
}

TEST_F(CloneTest, AnEchoFindsNoOneWhenItsEnemyWentBackToThePoolMeanwhile) {
    Frames(12);
    StandInEnemy* target = EnemyAt(hero->BodyPosition() + Vec2{30, 0});
    Frames(1);
    // Dealt directly, so an echo is due nine frames later, while the body goes back to the pool in
    // this same frame.
    target->TakeDamage(50, DamageType::Projectile, DamageSpot::Body);
    target->Disable();
    Frames(2);
    StandInEnemy* next = EnemyAt(hero->BodyPosition() + Vec2{60, 0});
    ASSERT_EQ(next, target) << "the pool hands the same body out again";
    // With the two frames before it, this makes 17 frames since the blow, well past the moment the
    // echo was due.
    Frames(15);
    EXPECT_TRUE(next->Hits.empty()) << "the new occupant takes none of the old one's echo";
    EXPECT_EQ(clone->Echoes(), 0);
}

TEST_F(CloneTest, PutAwayAndTakenAgainTheCloneStartsItsHistoryAfresh) {
    Frames(20);
    // After 20 frames the history holds nine entries, so it is capped at the delay and drops its
    // oldest ones.
    EXPECT_EQ(clone->HistoryLength(), ShadowClone::FrameDelay);
    clone->Disable();
    EXPECT_EQ(ShadowClone::Active(), nullptr);
    EXPECT_EQ(clone->HistoryLength(), 0);
    EXPECT_EQ(clone->Sr->Sprite, nullptr);
    Frames(2);
    ShadowClone* again =
        Cacher::Inst->Reuse<ShadowClone>(scene.FindTemplate(ShadowClone::TypeName));
    ASSERT_NE(again, nullptr);
    Frames(3);
    // Three frames give three entries. Anything more would be left from before the clone was put
    // away, and the clone would show an old pose too early.
    EXPECT_EQ(again->HistoryLength(), 3);
    EXPECT_EQ(again->Sr->Sprite, nullptr);
}

}  // namespace
