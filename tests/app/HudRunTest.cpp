// The heads-up display in the real game: the card counts the hero's fireflies and air dashes, a
// hit flashes the screen's edges and flares the lost firefly red, a fall flashes them harder and
// marks the fallen hero, and the presentation switch turns a waiting hero into the attract show.
#include <gtest/gtest.h>

#include <vector>

#include "LiveGame.h"
#include "game/persistence/DataSaver.h"
#include "game/skills/Skills.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/DamageSpot.h"
#include "game/core/DamageType.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/Enemy.h"
#include "game/fireflies/FirefliesController.h"
#include "game/fireflies/Firefly.h"
#include "game/goals/GoalViewer.h"
#include "game/hero/Hero.h"
#include "game/hud/Cruise.h"
#include "game/hud/EventSignal.h"
#include "game/hud/FallenMark.h"
#include "game/hud/FpsDisplay.h"
#include "game/hud/HeroHud.h"
#include "game/hud/PipRow.h"
#include "game/ui/KunaiCounter.h"
#include "game/ui/PresentationMode.h"
#include "game/world/PlatformConnector.h"

namespace {

// Each test gets a fixture and a LiveGame of its own. Nothing runs until StartLevel or the test
// itself starts the game, so Find and the Inst pointers are of use only after that.
class HudRunTest : public ScratchFolder {
protected:
    // Gathers matches root by root and returns the first, or nullptr if there is none. The true
    // flag takes in inactive entities too, which the tests need: they look up displays precisely
    // to check that they are hidden.
    template <class T>
    T* Find() {
        std::vector<T*> found;
        for (engine::Entity* root : game.Runner().GetScene().Roots())
            root->GetComponentsInChildren(found, true);
        return found.empty() ? nullptr : found.front();
    }
    void StartLevel() {
        ASSERT_EQ(game.Start(data.string(), {"--frames", "5000", "--start", "level"}), "");
        // The run begins some frames after the launch. The limit of 600 frames turns a start that
        // never comes into a failed assertion instead of an endless loop.
        for (int i = 0; i < 600 && !GameplayManager::Inst->GameInProgress; ++i) game.Frames(1);
        ASSERT_TRUE(GameplayManager::Inst->GameInProgress);
        game.Frames(2);
    }
    /// A hit the hero cannot shrug off, once it is back on its feet after the last one.
    void Hit() {
        // A refused hit costs one frame and is tried again, up to 600 times. On success the helper
        // returns before stepping a frame, so callers step one themselves before they look at the
        // display.
        for (int i = 0; i < 600; ++i) {
            Hero::Inst->InvincibleTimer.Reset(1);
            if (Hero::Inst->TakeDamage(1, DamageType::Projectile, DamageSpot::Body)) return;
            game.Frames(1);
        }
        FAIL() << "the hero never took the hit";
    }
    // Counts pips that are both active and exactly in the lit colour. A pip flaring after a loss
    // has its socket shown but is not counted, which is how Lit can be one less than Shown.
    static int Lit(const PipRow& row) {
        int lit = 0;
        for (const auto& pip : row.Pips)
            lit += pip->GetEntity().ActiveInHierarchy() && pip->Color == row.LitColor ? 1 : 0;
        return lit;
    }

    apptest::LiveGame game;
};

TEST_F(HudRunTest, AHitFlashesTheEdgesAndTheLostFireflyAndAFallMarksTheHero) {
    StartLevel();
    auto* hud = Find<HeroHud>();
    ASSERT_NE(hud, nullptr);
    PipRow* lives = hud->Lives.Get();
    PipRow* dashes = hud->Dashes.Get();
    const int fireflies = Hero::Inst->HealthAndDashes->FireflyCount();
    // With two or more, the first hit is only a hit; with one it would end the run and the checks
    // for a plain hit would not apply.
    ASSERT_GE(fireflies, 2);
    EXPECT_TRUE(hud->Panel->ActiveInHierarchy());
    EXPECT_EQ(Lit(*lives), fireflies);
    EXPECT_EQ(Lit(*dashes), Hero::Inst->HealthAndDashes->Dashes().Remaining());
    auto* kunai = Find<KunaiCounter>();
    EXPECT_EQ(kunai->Count->Text, std::to_string(Hero::Inst->ThrowingAttempts.Remaining()));
    EXPECT_NE(kunai->Logo->Sprite, nullptr) << "the icon of what the hero throws";

    engine::UiImage* edges = EventSignal::Inst->BlurredEdges.Get();
    ASSERT_NE(edges, nullptr);
    EXPECT_FALSE(edges->GetEntity().ActiveSelf());
    Hit();
    game.Frames(1);
    EXPECT_TRUE(edges->GetEntity().ActiveSelf());
    EXPECT_NEAR(edges->Color.a, EventSignal::HitAlpha, 0.02f);
    EXPECT_EQ(edges->Color.r, 1);
    EXPECT_EQ(edges->Color.g, 0);
    EXPECT_EQ(Lit(*lives), fireflies - 1);
    // Pips count from zero and the number was read before the hit: with 3 fireflies the hit leaves
    // pips 0 and 1 lit and empties pip 2, which is fireflies - 1.
    EXPECT_TRUE(lives->Flashing(fireflies - 1)) << "the lost firefly flares in its socket";
    EXPECT_EQ(lives->Shown(), fireflies) << "and its socket stays";
    int burning = 0;
    std::vector<Firefly*> flies;
    for (engine::Entity* root : game.Runner().GetScene().Roots())
        root->GetComponentsInChildren(flies);
    // The conditional applies to the whole && expression, so a firefly without a renderer adds 0
    // and its colour is not read.
    for (const Firefly* fly : flies)
        burning += fly->Sr && fly->Sr->Color == FirefliesController::LostColor ? 1 : 0;
    EXPECT_EQ(burning, 1) << "the firefly lost to the hit burns out red in the world";
    // At 60 frames a second, 70 frames are about 1.17 seconds, just past the second the flash may
    // last.
    game.Frames(70);
    EXPECT_FALSE(edges->GetEntity().ActiveSelf()) << "cleared a second after the hit";
    EXPECT_FALSE(lives->Flashing(fireflies - 1));

    // Hits go on until the last firefly is gone. The second condition stops them once the run is
    // over, when Hit might find a hero that takes no more damage and fail the test.
    while (Hero::Inst->HealthAndDashes->FireflyCount() > 0 &&
           GameplayManager::Inst->GameInProgress) {
        Hit();
        game.Frames(1);
    }
    EXPECT_FALSE(GameplayManager::Inst->GameInProgress);
    game.Frames(5);
    EXPECT_TRUE(edges->GetEntity().ActiveSelf());
    EXPECT_GT(edges->Color.a, EventSignal::HitAlpha) << "a fall flashes harder than a hit";
    auto* fallen = Find<FallenMark>();
    ASSERT_NE(fallen, nullptr);
    EXPECT_TRUE(fallen->Showing());
    const engine::Vec3 hero = Hero::Inst->GetEntity().Position();
    EXPECT_NEAR(fallen->GetEntity().Position().x, hero.x, 0.01f);
    EXPECT_TRUE(hud->Panel->ActiveInHierarchy()) << "the last loss is still shown";
    EXPECT_EQ(Lit(*lives), 0);
    // The linger time is turned into frames at 60 a second, with 5 more as a margin.
    game.Frames(static_cast<int>(HeroHud::LingerSeconds * 60) + 5);
    EXPECT_FALSE(hud->Panel->ActiveInHierarchy());
    // Waits up to 1200 frames, 20 seconds, for the autopilot to pass through its other states to
    // Waiting. If it never gets there, the loop still ends and the check below decides.
    for (int i = 0; i < 1200 && Hero::Inst->AutoPilot.Current() != &Hero::Inst->AutoPilot.Waiting;
         ++i)
        game.Frames(1);
    EXPECT_FALSE(fallen->Showing()) << "gone once the hero waits for the next run";
}

TEST_F(HudRunTest, AOneLifeRunStartsWithOneFireflyAndNothingShownAsLost) {
    // The one-life goal takes the other fireflies away as the run starts, after the card has
    // counted them: that is the run's rule, not a loss to flash.
    ASSERT_EQ(game.Start(data.string(), {"--frames", "5000", "--level", "8", "--start", "level"}),
              "");
    // StartLevel passes no level, so this test starts the game itself and repeats the same wait.
    for (int i = 0; i < 600 && !GameplayManager::Inst->GameInProgress; ++i) game.Frames(1);
    ASSERT_TRUE(GameplayManager::Inst->GameInProgress);
    game.Frames(2);
    ASSERT_EQ(Hero::Inst->HealthAndDashes->FireflyCount(), 1);
    PipRow* lives = Find<HeroHud>()->Lives.Get();
    EXPECT_EQ(Lit(*lives), 1);
    EXPECT_EQ(lives->Shown(), 1) << "no socket for fireflies the run never had";
    // Goes through the whole row, not just the one socket shown, since a flash on a hidden pip
    // would also mean that a loss was recorded.
    for (int i = 0; i < PipRow::MaxPips; ++i) EXPECT_FALSE(lives->Flashing(i)) << i;
}

// No frame is stepped between a call and its check, so the lines have to switch within the call
// itself.
TEST_F(HudRunTest, TheSpeedLinesShowWithTheAirDashEnergyAndRunningHidesThem) {
    StartLevel();
    engine::UiImage* lines = EventSignal::Inst->DashLines.Get();
    ASSERT_NE(lines, nullptr);
    Hero::Inst->EnableEnergyIndicators(true);
    EXPECT_TRUE(lines->GetEntity().ActiveSelf());
    Hero::Inst->EnableEnergyIndicators(false);
    EXPECT_FALSE(lines->GetEntity().ActiveSelf());
    EventSignal::Inst->HandleLines(true);  // shown without the indicator ever hiding
    Hero::Inst->Running.Start();
    EXPECT_FALSE(lines->GetEntity().ActiveSelf());
}

TEST_F(HudRunTest, TheCruiseSwitchSendsTheHeroGlidingOverACourseWithoutEnemies) {
    // A player past the tutorial: the launch leaves the hero waiting by the start menu.
    Skills::SavedSkills record;
    record.BoughtSkills = {"Steal"};
    // The record must be on file before the game starts, because the launch decides from it where
    // the hero begins.
    ASSERT_TRUE(DataSaver<Skills::SavedSkills>("skillzers.dat").Save(record));
    ASSERT_EQ(game.Start(data.string(), {"--frames", "5000"}), "");
    game.Frames(120);
    auto* cruise = Find<Cruise>();
    ASSERT_NE(cruise, nullptr);
    ASSERT_TRUE(cruise->GetEntity().ActiveInHierarchy()) << "shown between runs";
    // Taken before the switch is thrown, as the base for the distances measured after the glide.
    const engine::Vec3 before = Hero::Inst->GetEntity().Position();
    // Setting the toggle must start the whole show at once: the checks down to the next Frames
    // call run without a frame in between.
    cruise->GetEntity().GetComponent<engine::Toggle>()->SetIsOn(true);
    EXPECT_TRUE(PresentationMode::Enabled);
    EXPECT_FALSE(cruise->GetEntity().ActiveSelf()) << "the show has started: the switch hides";
    EXPECT_EQ(Hero::Inst->CurrentState(), &Hero::Inst->Noop);
    EXPECT_FALSE(Find<HeroHud>()->GetEntity().ActiveInHierarchy()) << "the show has no display";
    EXPECT_FALSE(Find<FpsDisplay>()->Enabled());
    EXPECT_FALSE(goals::GoalViewer::Inst->GetEntity().ActiveInHierarchy());
    EXPECT_FALSE(Find<KunaiCounter>()->GetEntity().ActiveInHierarchy());
    // 600 frames are 10 seconds, so 10 units a second give 100 units to the right. The tolerance
    // accepts 95 to 105.
    game.Frames(600);
    const engine::Vec3 after = Hero::Inst->GetEntity().Position();
    EXPECT_GT(after.y, before.y + 90) << "high above the platforms";
    EXPECT_NEAR(after.x - before.x, 10 * 10, 5) << "gliding right at 10 units a second";
    std::vector<enemy::Enemy*> enemies;
    for (engine::Entity* root : game.Runner().GetScene().Roots())
        root->GetComponentsInChildren(enemies);
    EXPECT_TRUE(enemies.empty());
}

}  // namespace
