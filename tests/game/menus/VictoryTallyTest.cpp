// The victory tally's sums and lines, as a run comes to them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/menus/VictoryMenu.h"

namespace {

/// The lines a tally shows: those worth something, in order.
std::vector<std::string> Shown(const VictoryMenu::Tally& tally) {
    std::vector<std::string> lines;
    for (const auto& line : tally.Lines)
        if (line.Score != 0) lines.push_back(VictoryMenu::LineText(line.Label, line.Score));
    return lines;
}

// Clearing the highest level adds 15; a lower one gets a penalty line instead. One level below
// costs 2 of the 3 + 2 earned and leaves 3. Three below costs 5, which is all of the 4 + 1 earned,
// so the total stops at 0 and does not go negative.
TEST(VictoryTallyTest, LevelsAddTheBestTheCombosAndTheFirefliesLessTheRerunPenalty) {
    const struct {
        const char* name;
        int current, max, combos, fireflies;
        bool tutorialAgain;
        std::vector<std::string> lines;
        long long total;
    } cases[] = {
        {"the highest level cleared", 4, 4, 3, 2, false,
         {"MAX LEVEL CLEARED + 15", "COMBO KILLS + 3", "FIREFLIES ALIVE + 2"}, 20},
        {"three below the highest", 2, 5, 4, 1, false,
         {"COMBO KILLS + 4", "FIREFLIES ALIVE + 1", "RERUN PENALTY - 5"}, 0},
        {"one below, the penalty less than the sum", 6, 7, 3, 2, false,
         {"COMBO KILLS + 3", "FIREFLIES ALIVE + 2", "RERUN PENALTY - 2"}, 3},
        {"no combos, no combo line", 1, 1, 0, 3, false,
         {"MAX LEVEL CLEARED + 15", "FIREFLIES ALIVE + 3"}, 18},
        {"the tutorial again", 1, 1, 5, 3, true, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VictoryMenu::Tally t =
            VictoryMenu::LevelTally(c.current, c.max, c.combos, c.fireflies, c.tutorialAgain);
        EXPECT_EQ(Shown(t), c.lines);
        EXPECT_EQ(t.Score, c.total);
        // The banner is the same for every level run, even one that scores nothing, and it ends in
        // a space.
        EXPECT_EQ(t.Banner, "CLEAR! ");
    }
}

TEST(VictoryTallyTest, AnEndlessRunScoresItsKillsAndCombos) {
    const VictoryMenu::Tally t = VictoryMenu::InfinityTally(12, 3);
    EXPECT_EQ(Shown(t), (std::vector<std::string>{"TOTAL KILLS + 12", "COMBO KILLS + 3"}));
    EXPECT_EQ(t.Score, 15);
    EXPECT_EQ(t.Banner, "SCORE: 15");
    // A run without kills has no lines to show, yet its banner still gives the score.
    EXPECT_EQ(VictoryMenu::InfinityTally(0, 0).Banner, "SCORE: 0");
}

TEST(VictoryTallyTest, LinesReadTheLabelInCapitalsAndTheSignedValue) {
    EXPECT_EQ(VictoryMenu::LineText("Combo kills", 3), "COMBO KILLS + 3");
    EXPECT_EQ(VictoryMenu::LineText("RERUN PENALTY", -4), "RERUN PENALTY - 4");
    // The smallest 32-bit int, written as a difference because 2147483648 is no int literal. Its
    // magnitude does not fit an int either, so plain negation would overflow.
    EXPECT_EQ(VictoryMenu::LineText("X", -2147483647 - 1), "X - 2147483648");
}

}  // namespace
