// The victory screen in the real game: a won level tallied line by line into skill points on
// file, an endless run into a score on the local leaderboard, saves that fail on the way, and the
// leaderboard screen with a missing or broken file.
#include <gtest/gtest.h>

#include <cstdlib>

#include "MenuGame.h"
#include "engine/core/Entity.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiText.h"
#include "game/core/GameplayManager.h"
#include "game/hero/HealthAndDashes.h"
#include "game/hero/Hero.h"
#include "game/menus/LeaderboardScreen.h"
#include "game/menus/StartMenu.h"
#include "game/menus/VictoryBanner.h"
#include "game/menus/VictoryMenu.h"
#include "game/social/SocialHandler.h"
#include "game/world/Level.h"

namespace {

// Plays the real game through its menus to the end of a run, then checks what the victory screen
// shows, what reaches the files and how the flow gets back to the start menu. The helpers build on
// each other: ToTheMenu launches, PlayLevel goes on from there into a running level, and
// UntilTheTallyIsShown steps frames after EndGame. Files a test wants read at launch must be
// written before ToTheMenu. The write refusal and the date source are set through static calls, so
// the tests that set them also put them back.
class VictoryMenuTest : public apptest::MenuGame {
protected:
    void SetUp() override {
        MenuGame::SetUp();
        ::setenv("USER", "kai", 1);
        // The baseline for later checks of the points: a won level adds to these 4, while a lost
        // one, an endless run or a refused save leaves 4 on file.
        WriteSkills(4);
    }
    void ToTheMenu() {
        Launch();
        ASSERT_TRUE(Until("start"));
        // Being the current screen and taking input are checked apart: the menu gets up to 120
        // more frames before a press is tried.
        for (int i = 0; i < 120 && !StartMenu::Inst->TakesInput(); ++i) Frames(1);
        ASSERT_TRUE(StartMenu::Inst->TakesInput());
    }
    // Play only opens a popup; the run starts with Ready. The last 60 frames let the level run for
    // a moment, so tests end a game that is under way.
    void PlayLevel() {
        ToTheMenu();
        ASSERT_TRUE(Click("Play"));
        ASSERT_TRUE(Until("popup", 60));
        Frames(40);
        ASSERT_TRUE(Click("Ready"));
        ASSERT_TRUE(GameplayManager::Inst->GameInProgress);
        Frames(60);
    }
    /// Frames until the banner's button can be pressed.
    int UntilTheTallyIsShown(int limit = 600) {
        // Looks after each frame, so the result counts from 1, and -1 means the limit ran out.
        // Callers that don't care about the exact moment just check for a result above 0.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (VictoryMenu::Inst->Banner->Go->Interactable) return i;
        }
        return -1;
    }
    LeaderboardScreen* Board() { return SocialHandler::Inst->Board.Get(); }
};

TEST_F(VictoryMenuTest, AWonLevelIsTalliedLineByLineIntoSkillPointsAndTheStartMenuComesBack) {
    PlayLevel();
    // Read while the run is still going, as each firefly alive at the end is worth one point.
    const int fireflies = Hero::Inst->HealthAndDashes->FireflyCount();
    ASSERT_GT(fireflies, 0);
    GameplayManager::Inst->EndGame(true);  // as the completed goal does
    EXPECT_EQ(Screen(), "victory");
    // The 4 already on file, 15 for clearing the highest level, and one per firefly: with 3
    // fireflies that makes 22, of which the screen's own total shows 18.
    const int points = 4 + 15 + fireflies;
    // No frame has run since EndGame, so the points must have been saved inside that call. Leaving
    // during the presentation can't lose them.
    EXPECT_EQ(SkillsOnFile().Points, points) << "awarded at once, before the presentation";
    EXPECT_EQ(Skills::Inst->Points(), points);
    EXPECT_EQ(Level::Inst->Max, 2);
    EXPECT_EQ(VictoryMenu::Inst->Total(), 15 + fireflies);
    EXPECT_EQ(VictoryMenu::Inst->TotalScore->Text, std::to_string(15 + fireflies));
    EXPECT_EQ(VictoryMenu::Inst->Banner->Text(), "CLEAR! ");
    EXPECT_FALSE(Click("Continue")) << "not before the tally has been shown";

    const int shown = UntilTheTallyIsShown();
    // A second, the banner, two lines of a quarter second, the total's three quarters.
    EXPECT_NEAR(shown, 60 + 2 * 15 + 45, 3);
    EXPECT_EQ(VictoryMenu::Inst->Lines(),
              (std::vector<std::string>{"MAX LEVEL CLEARED + 15",
                                        "FIREFLIES ALIVE + " + std::to_string(fireflies)}));
    ASSERT_TRUE(Click("Continue"));
    EXPECT_FALSE(VictoryMenu::Inst->Active);
    EXPECT_FALSE(Click("Continue")) << "one press closes it";
    ASSERT_TRUE(Until("start", 3000)) << "once the hero is home";
    EXPECT_FALSE(VictoryMenu::Inst->GetEntity().ActiveSelf());
    // Compared again after the whole presentation and the way back, to catch a second award when
    // the tally ends or the screen closes.
    EXPECT_EQ(Skills::Inst->Points(), points) << "awarded once";
    EXPECT_EQ(Level::Inst->Current, 2);
}

TEST_F(VictoryMenuTest, ALostLevelShowsNoTallyAndAwardsNothing) {
    PlayLevel();
    GameplayManager::Inst->EndGame(false);
    // Two seconds of frames, so a victory screen that opened late would be caught too.
    Frames(120);
    EXPECT_FALSE(VictoryMenu::Inst->Active);
    EXPECT_EQ(SkillsOnFile().Points, 4);
    EXPECT_EQ(Level::Inst->Max, 1);
    EXPECT_TRUE(Until("start", 3000));
}

TEST_F(VictoryMenuTest, SavesThatFailDuringTheVictoryAreLoggedAndTheFlowStillFinishes) {
    for (const bool tutorial : {false, true}) {
        SCOPED_TRACE(tutorial ? "the tutorial" : "a level");
        if (tutorial) {
            // The second pass needs a newly launched game; the fixture's old one is replaced
            // before ToTheMenu launches again.
            game = apptest::LiveGame{};
            ToTheMenu();
            ASSERT_TRUE(Click("Tutorial"));
            ASSERT_TRUE(GameplayManager::Inst->TutorialMode);
        } else {
            PlayLevel();
        }
        // Refuses every write, whatever the name. It is set only once the run is going, so
        // launching and starting aren't affected.
        engine::DataFolder::RefuseWrites([](std::string_view) { return true; });
        int laterSubscriber = 0;
        // Subscribed last, after the game's own handlers, so it is reached only if a failed save
        // doesn't cut the notification short.
        auto sub = GameplayManager::Inst->OnStop.SubscribeScoped([&] { ++laterSubscriber; });
        GameplayManager::Inst->EndGame(true);
        EXPECT_EQ(laterSubscriber, 1) << "the run's end reaches everyone after the victory";
        EXPECT_FALSE(GameplayManager::Inst->TutorialMode);
        EXPECT_TRUE(VictoryMenu::Inst->Active);
        EXPECT_EQ(SkillsOnFile().Points, 4) << "nothing reached the file";
        EXPECT_GT(UntilTheTallyIsShown(), 0);
        ASSERT_TRUE(Click("Continue"));
        EXPECT_TRUE(Until("start", 3000)) << "the start menu shows itself again";
        // Lifted before the next pass, which has to launch with working writes.
        engine::DataFolder::RefuseWrites(nullptr);
    }
}

TEST_F(VictoryMenuTest, AnEndlessScoreMadeOutsideThePlayIsNotKeptAndTheBoardLightsThePlayersBest) {
    engine::LocalGamesService::SetDateSource([] { return std::string("2026-12-24"); });
    // Must be in place before the launch. Two entries belong to the current player, so the
    // highlight has a better and an older score to choose between.
    Put(engine::LocalGamesService::FileName,
        R"({"boards": {"leaderboard_infinity_runners": [{"player": "mira", "score": 40},
             {"player": "kai", "score": 12, "date": "2026-12-24"},
             {"player": "kai", "score": 3, "date": "2026-11-01"}]}})");
    ToTheMenu();
    ASSERT_TRUE(Click("Endless"));
    Frames(120);
    Level::Inst->InfinityGoal.CurrentCount = 12;  // as twelve kills would
    // An endless run ends with false, like a lost level, yet here the victory screen does appear,
    // with a score instead of points.
    GameplayManager::Inst->EndGame(false);
    EXPECT_EQ(VictoryMenu::Inst->Banner->Text(), "SCORE: 12");
    EXPECT_EQ(VictoryMenu::Inst->Total(), 12);
    EXPECT_EQ(SkillsOnFile().Points, 4) << "the endless mode awards no points";
    EXPECT_GT(UntilTheTallyIsShown(), 0);
    EXPECT_EQ(VictoryMenu::Inst->Lines(), (std::vector<std::string>{"TOTAL KILLS + 12"}));
    // Made outside the game's frames, as no player can: no replay could prove it.
    EXPECT_EQ(game.Runner().ScoresWaiting(), 0u);
    // Still the three entries from the file: the 12 just made was not added as a fourth.
    EXPECT_EQ(engine::GamesService::Current().TopScores(SocialHandler::Inst->LeaderboardId).size(),
              3u);

    ASSERT_TRUE(Click("Leaderboard"));
    EXPECT_EQ(Screen(), "leaderboard");
    // From its first frame the board takes the taps meant for it, not the screen behind.
    const auto closeAt = Where("Close");
    ASSERT_TRUE(closeAt);
    engine::Entity* hit = Scene().GetSystem<engine::UiSystem>()->Raycast(*closeAt);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), "Close");
    LeaderboardScreen* screen = Board();
    // Rows count from 0 and are sorted by score: 40, 12, 3. The player's 12 is row 1, shown as
    // "#2".
    EXPECT_EQ(screen->HighlightedRow(), 1) << "the player's best, not the older score";
    EXPECT_EQ(screen->Rows[0].Score->Text, "40");
    EXPECT_EQ(screen->Rows[1].Rank->Text, "#2");
    EXPECT_EQ(screen->Rows[1].Date->Text, "2026-12-24");
    EXPECT_EQ(screen->Rows[2].Date->Text, "2026-11-01");
    // Three scores fill rows 0 to 2; a row without a score is hidden.
    EXPECT_FALSE(screen->Rows[3].Root->ActiveSelf());
    EXPECT_FALSE(screen->Empty->GetEntity().ActiveSelf());
    ASSERT_TRUE(Click("Close"));
    EXPECT_EQ(Screen(), "victory");
    engine::LocalGamesService::SetDateSource(nullptr);
}

TEST_F(VictoryMenuTest, AMissingOrBrokenLeaderboardFileIsAnEmptyBoard) {
    ToTheMenu();
    for (const char* file : {"", "{\"boards\": [", "\xff\xfe garbage"}) {
        SCOPED_TRACE(file);
        // An entry without characters writes no file. That case has to come before the others,
        // because a file once written stays for the later passes.
        if (*file) Put(engine::LocalGamesService::FileName, file);
        ASSERT_TRUE(Click("Leaderboard"));
        EXPECT_EQ(Screen(), "leaderboard");
        EXPECT_TRUE(Board()->Empty->GetEntity().ActiveSelf());
        EXPECT_FALSE(Board()->Rows[0].Root->ActiveSelf());
        EXPECT_EQ(Board()->HighlightedRow(), -1);
        // The press itself is expected to succeed, so only the check below tells whether it got
        // through to the start menu.
        ASSERT_TRUE(Click("Play"));
        EXPECT_FALSE(GameplayManager::Inst->GameInProgress) << "the board is in front";
        Key(engine::KeyCode::Escape);
        EXPECT_EQ(Screen(), "start");
        Frames(30);
    }
}

}  // namespace
