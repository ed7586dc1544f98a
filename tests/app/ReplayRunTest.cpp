// Endless scores proved by their replays in the real game: a kept run played again in a fresh
// scene ends on the same score and the same state, a score goes on the board only once its
// replay has reproduced it (in a process of its own, or at the next launch), a forged one is
// refused, and a board row plays its run back and returns to the board.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "MenuGame.h"
#include "app/GameRunner.h"
#include "app/Options.h"
#include "app/ReplayKeeper.h"
#include "app/StateDump.h"
#include "engine/core/Time.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/ui/Button.h"
#include "game/core/GameplayManager.h"
#include "game/menus/LeaderboardScreen.h"
#include "game/menus/StartMenu.h"
#include "game/menus/VictoryMenu.h"
#include "game/replay/Replay.h"
#include "game/social/SocialHandler.h"
#include "game/world/Level.h"

namespace {

using velmora::ReplayKeeper;

class ReplayRunTest : public apptest::MenuGame {
protected:
    void SetUp() override {
        MenuGame::SetUp();
        engine::LocalGamesService::SetDateSource([] { return std::string("2026-12-24"); });
    }
    void TearDown() override {
        engine::LocalGamesService::SetDateSource(nullptr);
        MenuGame::TearDown();
    }
    /// The competent player's endless runs from launch, until `scores` scores are kept.
    void PlayUntilAScoreIsKept(std::size_t scores = 1) {
        Launch({"--start", "infinity", "--autoplay"});
        for (int i = 0;
             i < 6000 * static_cast<int>(scores) && game.Runner().ScoresWaiting() < scores; ++i)
            Frames(1);
        ASSERT_EQ(game.Runner().ScoresWaiting(), scores);
    }
    /// The replays in the data folder.
    std::vector<std::string> ReplayFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data))
            if (entry.path().extension() == ".vrp")
                names.push_back(entry.path().filename().string());
        return names;
    }
    /// A returning player's launch with one row on the board, `score` with the replay `kept`,
    /// that launch proving nothing, and the row's Watch button pressed.
    /// `frame`, when not 0, is the row's score's frame in a later replay of its run.
    void WatchFromTheBoard(const std::string& kept, std::int64_t score, long frame = 0) {
        game = apptest::LiveGame{};
        std::filesystem::remove(data / ReplayKeeper::WaitingFile);
        nlohmann::json row = {{"player", "mira"}, {"score", score}, {"replay", kept}};
        if (frame > 0) row["frame"] = frame;
        Put(engine::LocalGamesService::FileName,
            nlohmann::json{{"boards", {{GPGSIds::leaderboard_infinity_runners, {row}}}}}.dump());
        WriteSkills(0);
        Launch();
        ASSERT_TRUE(Until("start"));
        for (int i = 0; i < 120 && !StartMenu::Inst->TakesInput(); ++i) Frames(1);
        ASSERT_TRUE(Click("Leaderboard"));
        ASSERT_TRUE(Click("Watch1"));
    }
    void ProveWhatAnEarlierLaunchLeftWaiting(bool inTheBackground);
    void ForgeTheLastScoreOfTwo(bool inTheBackground);
    std::vector<engine::GamesService::Score> Board() const {
        return engine::GamesService::Current().TopScores(GPGSIds::leaderboard_infinity_runners);
    }
};

TEST_F(ReplayRunTest, AKeptRunReplayedInAFreshSceneEndsOnTheSameScoreAndTheSameState) {
    PlayUntilAScoreIsKept();
    const long frame = engine::Time::Frame();
    const std::int64_t score = VictoryMenu::Inst->Total();
    const nlohmann::json live = velmora::StateDump::Snapshot();
    ASSERT_EQ(ReplayFiles().size(), 1u);
    const std::string file = (data / ReplayFiles()[0]).string();
    game = apptest::LiveGame{};

    apptest::LiveGame replay;
    ASSERT_EQ(replay.Start((root / "elsewhere").string(), {"--replay", file.c_str()}), "");
    replay.Frames(static_cast<int>(frame));
    EXPECT_TRUE(replay.Runner().ReplayReproduced());
    EXPECT_EQ(VictoryMenu::Inst->Total(), score);
    EXPECT_EQ(velmora::StateDump::Snapshot(), live) << "the same final dump, key for key";
    EXPECT_FALSE(std::filesystem::exists(root / "elsewhere")) << "a replay keeps to its own folder";
}

TEST_F(ReplayRunTest, AScoreGoesOnTheBoardOnceAProcessOfItsOwnHasReplayedIt) {
    PlayUntilAScoreIsKept();
    EXPECT_TRUE(Board().empty()) << "not before its proof";
    // The first score was kept before the program was named; the next one's proof plays the
    // run through both, and proves both.
    game.Runner().SetProvingProgram(VELMORA_PROGRAM);
    const std::int64_t first = VictoryMenu::Inst->Total();
    for (int i = 0; i < 6000 && game.Runner().ScoresWaiting() == 1; ++i) Frames(1);
    ASSERT_EQ(game.Runner().ScoresWaiting(), 2u) << "the next run's score";
    game.Runner().FinishProofs();
    EXPECT_EQ(game.Runner().ScoresWaiting(), 0u);
    const auto board = Board();
    ASSERT_EQ(board.size(), 2u);
    EXPECT_NE(
        std::find_if(board.begin(), board.end(), [&](const auto& s) { return s.Value == first; }),
        board.end());
    for (const auto& score : board)
        EXPECT_TRUE(std::filesystem::exists(data / score.Replay)) << "each kept beside the board";
    EXPECT_FALSE(std::filesystem::exists(data / ReplayKeeper::WaitingFile)) << "nothing waits";
    EXPECT_EQ(ReplayFiles().size(), 1u) << "the two scores share the replay that holds both";

    // A third score, proved after the first two were: all three move to its longer replay.
    for (int i = 0; i < 6000 && game.Runner().ScoresWaiting() == 0; ++i) Frames(1);
    ASSERT_EQ(game.Runner().ScoresWaiting(), 1u);
    game.Runner().FinishProofs();
    const std::vector<std::string> files = ReplayFiles();
    ASSERT_EQ(files.size(), 1u) << "one run, one replay";
    const auto three = Board();
    ASSERT_EQ(three.size(), 3u);
    int own = 0;
    for (const auto& score : three) {
        EXPECT_EQ(score.Replay, files[0]);
        own += score.ReplayFrame == 0 ? 1 : 0;
    }
    EXPECT_EQ(own, 1) << "the others at their own frames in it";

    game = apptest::LiveGame{};
    Launch();
    EXPECT_EQ(Board().size(), 3u) << "nothing proved twice";
}

/// Two honest scores of one run left waiting, with a forged claim and a broken file beside
/// them; the next launch proves them itself, or hands them to a process of its own.
void ReplayRunTest::ProveWhatAnEarlierLaunchLeftWaiting(bool inTheBackground) {
    PlayUntilAScoreIsKept(2);
    std::vector<std::string> honest = ReplayFiles();
    std::sort(honest.begin(), honest.end());
    const std::int64_t score = VictoryMenu::Inst->Total();
    game = apptest::LiveGame{};

    // The same run claiming more, and a file that is no replay at all.
    std::string error;
    std::optional<Replay> forged = Replay::Load((data / honest[1]).string(), error);
    ASSERT_TRUE(forged) << error;
    forged->Score = score + 5;
    Put("replay-forged.vrp", forged->Encode());
    Put("replay-broken.vrp", "not a replay");
    nlohmann::json waiting = nlohmann::json::parse(Get(ReplayKeeper::WaitingFile));
    waiting["waiting"].push_back({{"replay", "replay-forged.vrp"},
                                  {"board", GPGSIds::leaderboard_infinity_runners},
                                  {"score", score + 5}});
    waiting["waiting"].push_back({{"replay", "replay-broken.vrp"},
                                  {"board", GPGSIds::leaderboard_infinity_runners},
                                  {"score", 99}});
    Put(ReplayKeeper::WaitingFile, waiting.dump());

    // The later play's replay holds the first play's score: forged, the proof fails.
    std::optional<Replay> later = Replay::Load((data / honest[0]).string(), error);
    ASSERT_TRUE(later) << error;
    ASSERT_EQ(later->Earlier.size(), 1u);
    later->Earlier[0].Score += 3;
    const std::string earlier = (root / "earlier.vrp").string();
    std::ofstream(earlier, std::ios::binary) << later->Encode();
    {
        apptest::LiveGame check;
        ASSERT_EQ(check.Start((root / "elsewhere").string(), {"--replay", earlier.c_str()}), "");
        check.Frames(static_cast<int>(later->FrameCount));
        EXPECT_FALSE(check.Runner().ReplayReproduced()) << "an earlier score forged";
    }

    if (inTheBackground) {
        game.ProvingProgram = VELMORA_PROGRAM;
        engine::GamesService::Install(nullptr);  // as a new process: nobody signed in yet
        Launch();
        EXPECT_TRUE(Board().empty()) << "the launch did not wait for the proofs";
        EXPECT_EQ(game.Runner().ScoresWaiting(), 3u) << "the broken file refused at once";
        game.Runner().FinishProofs();
    } else {
        Launch();
    }
    const auto board = Board();
    ASSERT_EQ(board.size(), 2u) << "the honest scores of both plays, and only those";
    // One run, one replay: both scores are kept with the later play's, which holds the first.
    std::vector<std::pair<std::string, long>> onBoard = {{board[0].Replay, board[0].ReplayFrame},
                                                         {board[1].Replay, board[1].ReplayFrame}};
    std::sort(onBoard.begin(), onBoard.end());
    EXPECT_EQ(onBoard, (std::vector<std::pair<std::string, long>>{
                           {honest[0], 0}, {honest[0], later->Earlier[0].Frame}}));
    EXPECT_EQ(board[0].Date, "2026-12-24");
    EXPECT_EQ(ReplayFiles(), std::vector<std::string>{honest[0]})
        << "the refused replays are gone, and the first play's copy with them";
    EXPECT_FALSE(std::filesystem::exists(data / ReplayKeeper::WaitingFile));
}

TEST_F(ReplayRunTest, WaitingScoresAreProvedAtTheNextLaunchAndAForgedOneIsRefused) {
    ProveWhatAnEarlierLaunchLeftWaiting(false);
}

TEST_F(ReplayRunTest, WaitingScoresAreProvedWhileTheNextLaunchPlaysAndAForgedOneIsRefused) {
    ProveWhatAnEarlierLaunchLeftWaiting(true);
}

/// The run's last score forged in its replay: refused, it does not take the run's honest
/// earlier score down with it, proved at the next launch or while it plays.
void ReplayRunTest::ForgeTheLastScoreOfTwo(bool inTheBackground) {
    PlayUntilAScoreIsKept(2);
    std::vector<std::string> honest = ReplayFiles();
    std::sort(honest.begin(), honest.end());  // the later play's replay sorts first here
    game = apptest::LiveGame{};
    std::string error;
    std::optional<Replay> last = Replay::Load((data / honest[0]).string(), error);
    ASSERT_TRUE(last) << error;
    ASSERT_EQ(last->Earlier.size(), 1u);
    last->Score += 5;
    Put(honest[0], last->Encode());
    nlohmann::json waiting = nlohmann::json::parse(Get(ReplayKeeper::WaitingFile));
    for (auto& entry : waiting["waiting"])
        if (entry["replay"] == honest[0]) entry["score"] = last->Score;
    Put(ReplayKeeper::WaitingFile, waiting.dump());

    if (inTheBackground) {
        game.ProvingProgram = VELMORA_PROGRAM;
        Launch();
        game.Runner().FinishProofs();
    } else {
        Launch();
    }
    const auto board = Board();
    ASSERT_EQ(board.size(), 1u) << "the earlier score, and only it";
    EXPECT_EQ(board[0].Value, last->Earlier[0].Score);
    EXPECT_EQ(board[0].Replay, honest[1]) << "kept with its own replay";
    EXPECT_EQ(board[0].ReplayFrame, 0);
    EXPECT_EQ(ReplayFiles(), std::vector<std::string>{honest[1]});
    EXPECT_FALSE(std::filesystem::exists(data / ReplayKeeper::WaitingFile));
}

TEST_F(ReplayRunTest, AForgedLastScoreLeavesTheRunsEarlierOneAtTheNextLaunch) {
    ForgeTheLastScoreOfTwo(false);
}

TEST_F(ReplayRunTest, AForgedLastScoreLeavesTheRunsEarlierOneWhileTheNextLaunchPlays) {
    ForgeTheLastScoreOfTwo(true);
}

TEST_F(ReplayRunTest, AScoreKeptJustBeforeTheGameWasKilledIsNotKeptTwice) {
    PlayUntilAScoreIsKept();
    const std::string kept = ReplayFiles()[0];
    const std::int64_t score = VictoryMenu::Inst->Total();
    game = apptest::LiveGame{};
    // Killed after the board took the score, before the waiting list let it go.
    Put(engine::LocalGamesService::FileName,
        nlohmann::json{{"boards",
                        {{GPGSIds::leaderboard_infinity_runners,
                          {{{"player", "mira"}, {"score", score}, {"replay", kept}}}}}}}
            .dump());
    ASSERT_TRUE(std::filesystem::exists(data / ReplayKeeper::WaitingFile));
    Launch();
    EXPECT_EQ(Board().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(data / ReplayKeeper::WaitingFile));
    EXPECT_EQ(ReplayFiles(), std::vector<std::string>{kept});
}

TEST_F(ReplayRunTest, APlayStartedFromOutsideTheFramesKeepsNoScore) {
    // As a benchmark starts its plays: between two frames, where no replay can follow.
    WriteSkills(0);
    Launch();
    ASSERT_TRUE(Until("start"));
    Level::Inst->RegisterCurrentGoals(true);
    GameplayManager::Inst->PrepGame(true);
    GameplayManager::Inst->StartGame();
    for (int i = 0; i < 6000 && GameplayManager::Inst->GameInProgress; ++i) Frames(1);
    ASSERT_FALSE(GameplayManager::Inst->GameInProgress) << "the hero met its end";
    Frames(600);
    EXPECT_TRUE(VictoryMenu::Inst->Active) << "the play ends as usual";
    EXPECT_EQ(game.Runner().ScoresWaiting(), 0u);
    EXPECT_TRUE(ReplayFiles().empty());
}

TEST_F(ReplayRunTest, ABoardRowPlaysItsRunBackAndTheBoardComesBackAfter) {
    PlayUntilAScoreIsKept();
    const long frames = engine::Time::Frame();
    const std::string kept = ReplayFiles()[0];
    game = apptest::LiveGame{};
    std::filesystem::remove(data / ReplayKeeper::WaitingFile);  // this launch proves nothing
    Put(engine::LocalGamesService::FileName,
        nlohmann::json{{"boards",
                        {{GPGSIds::leaderboard_infinity_runners,
                          {{{"player", "mira"}, {"score", 40}, {"replay", kept}},
                           {{"player", "kai"}, {"score", 3}}}}}}}
            .dump());
    WriteSkills(0);  // past the tutorial: the launch shows the start menu
    Launch();
    ASSERT_TRUE(Until("start"));
    for (int i = 0; i < 120 && !StartMenu::Inst->TakesInput(); ++i) Frames(1);
    const std::optional<engine::Vec2> endlessAt = Where("Endless");
    ASSERT_TRUE(endlessAt);
    ASSERT_TRUE(Click("Leaderboard"));
    ASSERT_EQ(Screen(), "leaderboard");
    LeaderboardScreen* board = SocialHandler::Inst->Board.Get();
    EXPECT_TRUE(board->Rows[0].Watch->GetEntity().ActiveSelf());
    EXPECT_FALSE(board->Rows[1].Watch->GetEntity().ActiveSelf()) << "a score without a replay";

    ASSERT_TRUE(Click("Watch1"));
    Frames(1);
    EXPECT_NE(Screen(), "leaderboard") << "the run plays from its launch";
    Frames(static_cast<int>(frames) - 1);
    EXPECT_TRUE(game.Runner().ReplayReproduced()) << "the run as it was played";
    EXPECT_TRUE(Until("leaderboard", 600)) << "back to the board once it has ended";
    EXPECT_EQ(Board().size(), 2u) << "watching put nothing on the board";

    // The run after it, which began on the board, is kept as it was played too: a tap the
    // board takes is not one the start menu behind it sees.
    Frames(120);  // the menu behind has faded in
    engine::Input::Push(engine::InputEvent::TouchAt(9, engine::TouchPhase::Began, *endlessAt));
    Frames(2);
    engine::Input::Push(engine::InputEvent::TouchAt(9, engine::TouchPhase::Ended, *endlessAt));
    Frames(1);
    EXPECT_FALSE(GameplayManager::Inst->GameInProgress) << "the board is in front";
    Key(engine::KeyCode::Escape);
    ASSERT_TRUE(Until("start"));
    Frames(30);  // the board's shield has faded out
    ASSERT_TRUE(Click("Endless"));
    ASSERT_TRUE(GameplayManager::Inst->GameInProgress);
    for (int i = 0; i < 6000 && game.Runner().ScoresWaiting() == 0; ++i) Frames(1);
    ASSERT_EQ(game.Runner().ScoresWaiting(), 1u);
    game = apptest::LiveGame{};
    Launch();
    EXPECT_EQ(Board().size(), 3u) << "its score proved at the next launch";
}

TEST_F(ReplayRunTest, AWatchedRowRunsAheadUnseenToAMomentBeforeItsPlay) {
    // The second play's score: its replay holds the first play and the menus before it.
    Launch({"--autoplay"});
    for (int i = 0; i < 12000 && game.Runner().ScoresWaiting() < 2; ++i) Frames(1);
    ASSERT_EQ(game.Runner().ScoresWaiting(), 2u);
    std::string kept;
    std::optional<Replay> run;
    for (const std::string& name : ReplayFiles()) {
        std::string error;
        std::optional<Replay> r = Replay::Load((data / name).string(), error);
        ASSERT_TRUE(r) << error;
        if (!run || r->ScoreFrame > run->ScoreFrame) run = std::move(r), kept = name;
    }
    ASSERT_GT(run->PlayFrame, 1000) << "the play began after the first one had ended";
    ASSERT_LT(run->PlayFrame, run->ScoreFrame);
    WatchFromTheBoard(kept, run->Score);
    if (HasFatalFailure()) return;

    const long showFrom = run->PlayFrame - 90;
    int loops = 0;
    while (engine::Time::Frame() < showFrom && loops < 100) {
        Frames(1);
        ++loops;
    }
    EXPECT_EQ(engine::Time::Frame(), showFrom) << "the viewer's first frame, a moment before";
    EXPECT_LE(loops, (showFrom + 300) / 301) << "the frames before it ran ahead in batches";
    EXPECT_FALSE(GameplayManager::Inst->GameInProgress) << "the play is not yet begun";
    for (int i = 0; i < 100 && !GameplayManager::Inst->GameInProgress; ++i) Frames(1);
    EXPECT_TRUE(GameplayManager::Inst->GameInProgress);
    EXPECT_EQ(engine::Time::Frame(), run->PlayFrame) << "from here frame by frame, as played";
    Frames(static_cast<int>(run->ScoreFrame - run->PlayFrame));
    EXPECT_TRUE(game.Runner().ReplayReproduced()) << "running ahead changed nothing of the run";
    EXPECT_TRUE(Until("leaderboard", 600));
}

TEST_F(ReplayRunTest, ARowKeptWithALaterReplayOfItsRunWatchesItsOwnPlay) {
    PlayUntilAScoreIsKept(2);
    std::vector<std::string> files = ReplayFiles();
    std::string error;
    std::optional<Replay> longer;
    std::string kept;
    for (const std::string& name : files) {
        std::optional<Replay> r = Replay::Load((data / name).string(), error);
        ASSERT_TRUE(r) << error;
        if (!longer || r->ScoreFrame > longer->ScoreFrame) longer = std::move(r), kept = name;
    }
    ASSERT_EQ(longer->Earlier.size(), 1u);
    const Replay::Reported first = longer->Earlier[0];
    WatchFromTheBoard(kept, first.Score, first.Frame);
    if (HasFatalFailure()) return;
    Frames(static_cast<int>(first.Frame));
    EXPECT_EQ(engine::Time::Frame(), first.Frame);
    EXPECT_TRUE(game.Runner().ReplayReproduced()) << "the row's own score, on its own frame";
    EXPECT_TRUE(Until("leaderboard", 600)) << "back to the board at that score, not the run's last";
}

TEST_F(ReplayRunTest, EscapeStopsAWatchedReplayAndTheBoardComesBack) {
    PlayUntilAScoreIsKept();
    const long frames = engine::Time::Frame();
    const std::string kept = ReplayFiles()[0];
    WatchFromTheBoard(kept, 40);
    if (HasFatalFailure()) return;
    Frames(60);
    ASSERT_NE(Screen(), "leaderboard");
    Key(engine::KeyCode::Escape);
    int waited = 0;
    while (waited < 600 && Screen() != "leaderboard") {
        Frames(1);
        ++waited;
    }
    EXPECT_EQ(Screen(), "leaderboard");
    EXPECT_LT(60 + waited, frames) << "before the run's end";
}

TEST_F(ReplayRunTest, FramesWatchedCountTowardTheRunsFrames) {
    PlayUntilAScoreIsKept();
    const std::string kept = ReplayFiles()[0];
    game = apptest::LiveGame{};
    std::filesystem::remove(data / ReplayKeeper::WaitingFile);
    Put(engine::LocalGamesService::FileName,
        nlohmann::json{{"boards",
                        {{GPGSIds::leaderboard_infinity_runners,
                          {{{"player", "mira"}, {"score", 40}, {"replay", kept}}}}}}}
            .dump());
    WriteSkills(0);
    Put("watch.txt", "200 click Leaderboard\n260 click Watch1\n");
    const std::string script = File("watch.txt").string(), dump = (root / "dump.jsonl").string();
    const std::string dataDir = data.string();
    const std::vector<const char*> argv = {
        "velmora",    "--headless",    "--mute",  "--frames",     "500",
        "--data-dir", dataDir.c_str(), "--input", script.c_str(), "--dump",
        dump.c_str(), "--dump-every",  "1"};
    velmora::Options options;
    ASSERT_EQ(options.Parse(static_cast<int>(argv.size()), argv.data()), "");
    {
        velmora::GameRunner runner(options);
        ASSERT_EQ(runner.Prepare(), "");
        EXPECT_EQ(runner.Run(), 0);
    }
    std::ifstream in(dump);
    int lines = 0;
    bool watched = false;
    for (std::string line; std::getline(in, line); ++lines)
        watched = watched || nlohmann::json::parse(line)["play"]["infinity"].get<bool>();
    EXPECT_TRUE(watched) << "the row's run played";
    EXPECT_EQ(lines, 500) << "every frame, watched or not, one of the 500";
}

}  // namespace
