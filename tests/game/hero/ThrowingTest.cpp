// The hero's throws on the real content: taps queued while kunai last, the pose in the air,
// the sound of each kind, kunai stolen back by dashes, combos ended by landings, the hit
// pause of a hurt hero and of the dash finisher, and a caged firefly joining the swarm.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroFixture.h"
#include "content/CageContent.h"
#include "content/CombatContent.h"
#include "content/HeroContent.h"
#include "content/HudContent.h"
#include "content/Layers.h"
#include "content/NoticeContent.h"
#include "content/ProjectileContent.h"
#include "engine/audio/AudioBus.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/combat/AttackPause.h"
#include "game/combat/Cage.h"
#include "game/combat/ComboCounter.h"
#include "game/combat/Projectiles.h"
#include "game/combat/StandInEnemy.h"
#include "game/core/GameplayManager.h"
#include "game/fireflies/FirefliesController.h"
#include "game/fireflies/Firefly.h"
#include "game/hero/Footing.h"
#include "game/hero/Hero.h"
#include "game/persistence/Cacher.h"
#include "game/skills/Skills.h"
#include "game/ui/KunaiCounter.h"

namespace {

using combattest::StandInEnemy;
using engine::Vec2;

// Plays the hero on the real content in a small scene and reads the outcome from his state, his
// supplies, the sounds posted and the time scale. SetUp first builds the managers, the ground, the
// hero and the kunai counter, then switches them on and lets half a second pass; StartLevel leaves
// the menus for play. The tests send taps and dashes as events and step the scene with Frames, a
// sixtieth of a second at a time. Loops that wait for a state carry a frame limit, so a stuck hero
// fails an expectation instead of hanging the run.
class ThrowingTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so it has to be
        // asked for here before more is built on a broken scene.
        if (HasFatalFailure()) return;
        content::RegisterNoticeTemplates(scene);
        content::RegisterCageTemplate(scene);
        enemyTemplate = scene.RegisterTemplate("Test/Enemy", [](engine::Entity& root) {
            root.SetTag("Enemy");
            root.SetLayer(content::Layer::Enemy);
            root.AddComponent<engine::Rigidbody>(engine::BodyType::Kinematic);
            root.AddComponent<engine::BoxCollider>(Vec2{1.2f, 3})->SetIsTrigger(true);
            root.AddComponent<HealthBar>();
            // Far more than the single blows of 50 dealt by hand in these tests, so an enemy is
            // still there to be hit a second time.
            MonoCache::AddTo<StandInEnemy>(root)->StartHealth = 500;
        });
        // Nothing is switched on until the whole list exists. The order of the list is the order
        // of waking: managers before the hero, the counter last.
        std::vector<engine::Entity*> built;
        built.push_back(Single<Cacher>("Cacher"));
        built.push_back(Single<GameplayManager>("GameplayManager"));
        built.push_back(Single<Skills>("Skills"));
        built.push_back(content::BuildHitPauseAndCombo(scene));
        engine::Entity* ground = scene.CreateEntity("Ground", nullptr, false);
        ground->SetTag("Ground");
        ground->SetLayer(content::Layer::Ground);
        // Centred at -2 and 4 high, the box has its top at y = 0; 4000 of width keeps ground under
        // the hero however far a test runs him.
        ground->SetPosition({0, -2, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({4000, 4});
        built.push_back(ground);
        built.push_back(content::BuildHero(scene));
        built.push_back(counter = content::BuildKunaiCounter(scene));
        for (engine::Entity* e : built) e->SetActive(true);
        // The singletons are read after the switching on above, once the hero and the manager are
        // awake.
        hero = Hero::Inst;
        gm = GameplayManager::Inst;
        Frames(30);
    }
    void TearDown() override {
        // The time scale is global, so a test that ends inside a hit pause would otherwise hand
        // its stopped clock to the next one.
        engine::Time::SetScale(1);
        HeroFixture::TearDown();
    }

    // The entity is left inactive; the caller has to switch it on, as SetUp does through its list.
    template <class T>
    engine::Entity* Single(const char* name) {
        engine::Entity* e = scene.CreateEntity(name, nullptr, false);
        e->AddComponent<T>();
        return e;
    }
    /// Frames, each counting the audio names it posted into `posted`.
    void Frames(int n) {
        // BeginFrame comes before the step, so what is read afterwards belongs to this frame alone
        // and no sound is counted twice. The names are copied into strings to outlast the next
        // frame.
        for (int i = 0; i < n; ++i) {
            engine::AudioBus::BeginFrame();
            scene.Frame(1.0 / 60);
            for (std::string_view name : engine::AudioBus::PostedThisFrame())
                posted.emplace_back(name);
        }
    }
    int Posted(const std::string& name) const {
        int n = 0;
        for (const std::string& p : posted) n += p == name;
        return n;
    }
    void StartLevel() {
        gm->PrepGame(false);
        gm->StartGame();
    }
    std::string State() const { return hero->CurrentState()->Name(); }
    // Takes the enemy from the Cacher's pool, so it works only once SetUp has switched the Cacher
    // on.
    StandInEnemy* EnemyAt(Vec2 at) {
        return Cacher::Inst->Reuse<StandInEnemy>(enemyTemplate, engine::Vec3(at), 0, nullptr);
    }

    Hero* hero = nullptr;
    GameplayManager* gm = nullptr;
    engine::Template* enemyTemplate = nullptr;
    engine::Entity* counter = nullptr;
    // Grows over calls of Frames until a test clears it; a test that counts sounds clears it just
    // before the action it measures.
    std::vector<std::string> posted;
};

TEST_F(ThrowingTest, FiveQuickTapsWithThreeKunaiLeftThrowThreeEachWithItsOwnPose) {
    StartLevel();
    Frames(10);
    // A full supply is five, so two uses leave the three of the test's name.
    hero->ThrowingAttempts.Use();
    hero->ThrowingAttempts.Use();
    int poses = 0;
    // The handle is declared after the counter it refers to, so the subscription ends before the
    // counter goes out of scope.
    auto counted = hero->Throwing.Event.SubscribeScoped([&] { ++poses; });
    posted.clear();
    const Vec2 p = hero->BodyPosition();
    for (int i = 0; i < 5; ++i) {
        // The taps come two frames apart, faster than the poses play, so the later ones must wait
        // in Targets. Aiming from the stored p keeps the targets fixed while the hero moves.
        hero->ThrowEvent(p + Vec2{20, 2.0f * i});
        Frames(2);
    }
    for (int i = 0; i < 120 && State() != "Running"; ++i) Frames(1);
    EXPECT_EQ(State(), "Running");
    EXPECT_EQ(poses, 3);
    EXPECT_EQ(Posted("kova_throw_single"), 3);
    EXPECT_EQ(hero->ThrowingAttempts.Remaining(), 0);
    EXPECT_TRUE(hero->ThrowingAttempts.Targets.empty()) << "the taps beyond the kunai are dropped";

    posted.clear();
    hero->ThrowEvent(p + Vec2{20, 0});
    Frames(1);
    EXPECT_EQ(State(), "Running") << "no kunai: a tap changes nothing";
    EXPECT_TRUE(posted.empty());
}

TEST_F(ThrowingTest, TheHerosKunaiFliesAtTheTapAsTheHeroThrowsIt) {
    StartLevel();
    Frames(10);
    const Vec2 from = hero->BodyPosition();
    const Vec2 tap = from + Vec2{30, 10};
    hero->ThrowEvent(tap);
    // The kunai leaves the hand some frames after the tap, so the test waits up to half a second
    // for it.
    for (int i = 0; i < 30 && Projectiles::InFlight() == 0; ++i) Frames(1);
    // Must be fatal: front() below would have nothing to return if no kunai had been thrown. With
    // exactly one in flight, the front one is the one just thrown.
    ASSERT_EQ(Projectiles::InFlight(), 1);
    const auto* all = Cacher::Inst->InstancesOf(hero->DefaultProjectile);
    ASSERT_NE(all, nullptr);
    const auto* kunai = static_cast<const Projectiles*>(all->front());
    EXPECT_EQ(kunai->TargetTag, "Enemy");
    EXPECT_FLOAT_EQ(kunai->CalculatedDamage(), 50);
    EXPECT_FALSE(kunai->OffscreenDisable());
    const Vec2 v = kunai->Rb->Velocity();
    // Speed is checked by length, since a tap at (30, 10) splits it over both axes; the lines
    // around it check the upward direction and the facing.
    EXPECT_NEAR(v.Length(), 120, 0.5f);
    EXPECT_GT(v.y, 0) << "up toward the tap";
    EXPECT_EQ(hero->ThrowingAttempts.Remaining(), 4);
    EXPECT_TRUE(hero->FacingRight());
}

TEST_F(ThrowingTest, AThrowInTheAirHangsTheHeroOnDragAndGivesTheDragBack) {
    StartLevel();
    Frames(10);
    hero->TornadoEvent(hero->BodyPosition(), {0, 100});  // a jump
    Frames(15);
    ASSERT_FALSE(hero->Footing->OnGround);
    // Read before the throw, because the pose replaces it with 15 as soon as the tap is handled,
    // before a frame has run.
    const float drag = hero->Rb->Drag();
    hero->ThrowEvent(hero->BodyPosition() + Vec2{20, 0});
    ASSERT_EQ(State(), "Throwing");
    EXPECT_EQ(hero->Rb->Drag(), 15);
    for (int i = 0; i < 60 && State() == "Throwing"; ++i) Frames(1);
    EXPECT_NE(State(), "Throwing");
    // Compared exactly: the old value has to be put back, not something close to it.
    EXPECT_EQ(hero->Rb->Drag(), drag);
}

TEST_F(ThrowingTest, EachKindOfProjectileHasItsThrowSoundAndTheSprayCostsNoKunai) {
    struct Case {
        const char* path;
        const char* sound;
    };
    StartLevel();
    Frames(10);
    for (const Case& c :
         {Case{content::NeedlePath, "kova_throw_multi"}, Case{content::BombPath, "kova_throw_bomb"},
          Case{content::GhostPath, "kova_throw_single"},
          Case{content::HeroKunaiPath, "kova_throw_single"}}) {
        SCOPED_TRACE(c.path);
        hero->ChangeProjectile(scene.FindTemplate(c.path));
        // Set again for each kind, so no case depends on what the previous throw or the change of
        // projectile left behind.
        hero->SprayAndPray = true;
        const int before = hero->ThrowingAttempts.Remaining();
        posted.clear();
        hero->ThrowEvent(hero->BodyPosition() + Vec2{20, 3});
        // ThrowEvent leaves the running state at once, so this loop lasts until the throw is over.
        // If it did not, the loop would end before a frame ran and the sound count would be 0.
        for (int i = 0; i < 60 && State() != "Running"; ++i) Frames(1);
        EXPECT_EQ(Posted(c.sound), 1);
        EXPECT_EQ(hero->ThrowingAttempts.Remaining(), before) << "the spray keeps the supply";
    }
}

TEST_F(ThrowingTest, ADashThroughTwoEnemiesStealsFourKunaiButNeverAboveTheMaximum) {
    Skills::Steal.SetBought(true);
    Skills::DoubleStealL.SetBought(true);
    StartLevel();
    Frames(10);
    const Vec2 p = hero->BodyPosition();
    EnemyAt(p + Vec2{5, 0});
    EnemyAt(p + Vec2{8, 0});
    Frames(2);
    // Starting from an empty supply shows the full gain: two enemies at two kunai each, with both
    // skills bought, make 4.
    for (int i = 0; i < 5; ++i) hero->ThrowingAttempts.Use();
    ASSERT_EQ(hero->ThrowingAttempts.Remaining(), 0);
    // The dash aims at 12, beyond the enemies at 5 and 8, so it passes through both.
    hero->DashEvent(p + Vec2{12, 0});
    Frames(10);
    EXPECT_EQ(hero->ThrowingAttempts.Remaining(), 4);

    hero->DashEvent(hero->BodyPosition() + Vec2{-12, 0});  // back through both
    Frames(10);
    // Four left plus four stolen would be 8; the supply holds 5.
    EXPECT_EQ(hero->ThrowingAttempts.Remaining(), 5) << "capped at the supply's size";

    // The dash has to be over first, or the hit below could still count as part of it.
    for (int i = 0; i < 240 && State() != "Running"; ++i) Frames(1);
    // One kunai is spent on purpose: at a full supply the cap would hide a wrongful steal, while
    // at 4 it would show as more.
    hero->ThrowingAttempts.Use();
    StandInEnemy* bystander = EnemyAt(hero->BodyPosition() + Vec2{30, 0});
    bystander->TakeDamage(50, DamageType::Projectile, DamageSpot::Body);
    EXPECT_EQ(hero->ThrowingAttempts.Remaining(), 4) << "hits while running steal nothing";
}

TEST_F(ThrowingTest, CombosEndWhenTheHeroRunsAgainOrIsHit) {
    StartLevel();
    Frames(10);
    ComboCounter* combo = ComboCounter::Inst;
    ASSERT_NE(combo, nullptr);
    combo->KillCount = 2;  // as two kills in the air would
    hero->TornadoEvent(hero->BodyPosition(), {0, 100});
    Frames(5);
    EXPECT_EQ(combo->KillCount, 0) << "leaving the run ends the combo";
    EXPECT_EQ(combo->FinishedCombos(), 1);
    // A new combo is set in the air, so that landing has something to end.
    combo->KillCount = 3;
    for (int i = 0; i < 120 && State() != "Running"; ++i) Frames(1);
    EXPECT_EQ(combo->KillCount, 0) << "so does landing";
    combo->KillCount = 1;
    hero->TakeDamage(1, DamageType::Tornado, DamageSpot::Overall);
    EXPECT_EQ(combo->KillCount, 0);
    // The combos of 2 and 3 kills were counted as finished. The last one, a single kill, is reset
    // to 0 but adds nothing, so the count stays at 2.
    EXPECT_EQ(combo->FinishedCombos(), 2);
}

TEST_F(ThrowingTest, AHurtHeroStopsTimeLongerThanAHitOnAnEnemy) {
    StartLevel();
    Frames(10);
    ASSERT_TRUE(hero->TakeDamage(1, DamageType::Tornado, DamageSpot::Overall));
    int still = 0;
    // The scene is stepped in real time even while the scale is 0, so still frames measure the
    // pause: 0.45 s at 60 frames a second is 27. Two seconds leave ample time for the scale to
    // return to 1.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        if (engine::Time::Scale() == 0) ++still;
    }
    EXPECT_NEAR(still, 27, 2) << "0.45 s of real time";
    EXPECT_EQ(engine::Time::Scale(), 1);
}

TEST_F(ThrowingTest, SpendingTheLastDashWithAFinisherToComeHoldsTimeForAMoment) {
    // Bought before the level starts; it is the finisher that the third dash charges.
    Skills::Tornado.SetBought(true);
    StartLevel();
    Frames(10);
    const Vec2 p = hero->BodyPosition();
    int still = 0;
    for (int i = 0; i < 3; ++i) {
        hero->DashEvent(p + Vec2{6.0f * (i + 1), 5.0f + i});
        for (int k = 0; k < 20; ++k) {
            Frames(1);
            // Only the third dash is measured, and only frames at a full stop: 0.15 s is 9 frames.
            // The way back takes about 9 more at a scale above 0, so both fit in the 20 frames
            // stepped.
            if (i == 2 && engine::Time::Scale() == 0) ++still;
        }
    }
    EXPECT_TRUE(hero->EnergyIndicator->ActiveSelf()) << "charged for the finisher";
    EXPECT_NEAR(still, 9, 2) << "0.15 s still, then 0.15 s back";
}

TEST_F(ThrowingTest, AFreedFireflyJoinsTheSwarmASecondLaterAsTheLastInLine) {
    StartLevel();
    Frames(10);
    FirefliesController& swarm = hero->HealthAndDashes->Fireflies();
    // Taken before the cage is opened, so the checks below measure the gain and not a fixed
    // starting number.
    const int lives = swarm.Count();
    const int dashes = hero->HealthAndDashes->Dashes().Max;
    Cage* cage =
        Cacher::Inst->Reuse<Cage>(scene.FindTemplate(content::CagePath),
                                  engine::Vec3(hero->BodyPosition() + Vec2{30, -1.5f}), 0, nullptr);
    ASSERT_NE(cage, nullptr);
    Frames(1);
    Firefly* captive = cage->Captive();
    ASSERT_NE(captive, nullptr);
    ASSERT_TRUE(cage->TakeDamage(50, DamageType::Dash, DamageSpot::Body));
    // The two waits bracket the second: after 50 frames (0.83 s) the swarm is unchanged, after 70
    // (1.17 s) the captive has joined.
    Frames(50);
    EXPECT_EQ(swarm.Count(), lives);
    Frames(20);
    ASSERT_EQ(swarm.Count(), lives + 1);
    EXPECT_EQ(swarm.LastOne(), captive);
    EXPECT_TRUE(captive->IsFollowing());
    EXPECT_EQ(hero->HealthAndDashes->Dashes().Max, dashes + 1) << "one more dash, one more life";
}

TEST_F(ThrowingTest, TheKunaiCounterShowsInPlayOnlyWithWhatIsLeftAndWhatIsThrown) {
    auto* shown = counter->GetComponent<KunaiCounter>();
    EXPECT_FALSE(counter->ActiveSelf()) << "hidden in the menus";
    StartLevel();
    EXPECT_TRUE(counter->ActiveSelf());
    EXPECT_EQ(shown->Count->Text, "5");
    hero->ThrowEvent(hero->BodyPosition() + Vec2{20, 3});
    // A kunai is spent when it is thrown, not when the tap arrives. The text is then checked
    // without another frame, so the counter must follow in the same one.
    for (int i = 0; i < 30 && hero->ThrowingAttempts.Remaining() == 5; ++i) Frames(1);
    EXPECT_EQ(shown->Count->Text, "4");
    engine::Template* bombs = scene.FindTemplate(content::BombPath);
    hero->ChangeProjectile(scene.FindTemplate(content::BombPath));
    EXPECT_EQ(shown->Logo->Sprite, bombs->Prototype()->GetComponent<Projectiles>()->Logo);
    // Without this, two missing pictures would pass the comparison above.
    EXPECT_NE(shown->Logo->Sprite, nullptr);
    gm->EndGame(false);
    EXPECT_FALSE(counter->ActiveSelf());
}

}  // namespace
