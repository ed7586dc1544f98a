// The combo counter: kills counted since the last landing, the counts floating over kills, the
// finished combos of a play, and kills that do not count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FightFixture.h"

namespace combattest {
namespace {

class ComboCounterTest : public FightFixture {
protected:
    /// An enemy with one health left, killed at once by `type`.
    StandInEnemy* Kill(engine::Vec2 at, DamageType type = DamageType::Dash) {
        // One health against 10 damage makes any accepted hit fatal, whatever its type.
        StandInEnemy* e = EnemyAt(at, false, 1);
        EXPECT_TRUE(e->TakeDamage(10, type, DamageSpot::Body));
        EXPECT_TRUE(e->Dying());
        return e;
    }
};

TEST_F(ComboCounterTest, KillsBeforeALandingFloatTheirCountFromTheSecondOn) {
    int changes = 0;
    engine::Subscription counted = combo->ComboChange.SubscribeScoped([&] { ++changes; });
    Kill({0, 0});
    EXPECT_EQ(combo->KillCount, 1);
    EXPECT_TRUE(TextsShown().empty()) << "one kill is no combo yet";
    EXPECT_EQ(combo->TotalCombo(), 0);

    StandInEnemy* second = Kill({10, 0});
    EXPECT_EQ(TextsShown(), std::vector<std::string>{"x2"});
    EXPECT_EQ(combo->TotalCombo(), 1) << "the running combo counts once it has two kills";
    const auto* texts = Cacher::Inst->InstancesOf(FloatingText::GetTemplate());
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->front()->GetEntity().Position(), second->HealthBar->GetEntity().Position())
        << "over the victim's health bar";

    Kill({20, 0});
    // TextsShown follows the pool's own order, so sorting keeps the comparison independent of it.
    std::vector<std::string> shown = TextsShown();
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::string>{"x2", "x3"}));
    EXPECT_EQ(changes, 3);

    combo->ResetCombo();  // the hero lands
    EXPECT_EQ(combo->KillCount, 0);
    // Still 1: the combo has moved from running to finished and must not be counted twice.
    EXPECT_EQ(combo->TotalCombo(), 1);
    EXPECT_EQ(combo->FinishedCombos(), 1);
}

TEST_F(ComboCounterTest, ASingleKillBeforeALandingFinishesNoCombo) {
    Kill({0, 0});
    combo->ResetCombo();
    // A second landing with no kills in between must not finish anything either.
    combo->ResetCombo();
    EXPECT_EQ(combo->FinishedCombos(), 0);
    EXPECT_EQ(combo->TotalCombo(), 0);
}

TEST_F(ComboCounterTest, TheFirefliesRevengeNeitherStartsNorExtendsACombo) {
    Kill({0, 0}, DamageType::FireflyRevenge);
    EXPECT_EQ(combo->KillCount, 0);
    for (DamageType type : {DamageType::Projectile, DamageType::FireflyCharge, DamageType::Dive}) {
        SCOPED_TRACE(static_cast<int>(type));
        // The count runs 0, 1, 2 over the loop and ends at 3. The last revenge kill must leave
        // that 3 alone, neither adding to it nor clearing it.
        const int before = combo->KillCount;
        Kill({0, 0}, type);
        EXPECT_EQ(combo->KillCount, before + 1);
    }
    Kill({0, 0}, DamageType::FireflyRevenge);
    EXPECT_EQ(combo->KillCount, 3);
}

TEST_F(ComboCounterTest, APlayStartsCountingFinishedCombosAfresh) {
    Kill({0, 0});
    Kill({0, 0});
    combo->ResetCombo();
    // Without a finished combo here, the zeros after the restart would prove nothing.
    ASSERT_EQ(combo->FinishedCombos(), 1);
    gm->PrepGame(false);
    gm->StartGame();
    EXPECT_EQ(combo->FinishedCombos(), 0);
    EXPECT_EQ(combo->TotalCombo(), 0);
}

TEST_F(ComboCounterTest, AComboCountRisesFifteenUnitsAndIsGoneAfterTwoSecondsOfGameTime) {
    Kill({0, 0});
    StandInEnemy* second = Kill({10, 0});
    const engine::Vec3 start = second->HealthBar->GetEntity().Position();
    const auto* texts = Cacher::Inst->InstancesOf(FloatingText::GetTemplate());
    ASSERT_NE(texts, nullptr);
    const engine::Entity& text = texts->front()->GetEntity();

    // Ends any hit pause first, so that the scale set by hand is the one in force.
    pause->Cancel();
    engine::Time::SetScale(0);  // the pause menu holds it where it is
    // Counted in frames because Seconds waits for game time, which stands still at scale 0, and
    // would never return.
    Frames(30);
    EXPECT_NEAR(text.Position().y, start.y, 1e-4f);
    engine::Time::SetScale(1);
    Seconds(1);
    // Half of the two seconds gives half of the 15 units, so the rise is even.
    EXPECT_NEAR(text.Position().y, start.y + 7.5f, 0.3f);
    // This wait and the next bracket the end, checking at about 1.95 and 2.05 seconds.
    Seconds(0.95);
    EXPECT_TRUE(text.ActiveSelf());
    Seconds(0.1);
    EXPECT_FALSE(text.ActiveSelf()) << "back in the pool";
    EXPECT_NEAR(text.Position().y, start.y + 15, 1e-3f);
}

}  // namespace
}  // namespace combattest
