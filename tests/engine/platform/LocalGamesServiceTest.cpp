/*
 * Exercises the score boards that LocalGamesService keeps in a file in the scratch data folder:
 * sign-in, order and cap, damaged files, dates, and the replay files tied to scores. A test
 * usually reports through one service object and reads back through that one or a newly built one,
 * so scores have to outlive the object that took them. Reporting needs a signed-in service, while
 * reading a board does not. The date source, the USER variable and the installed GamesService are
 * shared by the whole process, so the fixture or the test itself must set them and put back what
 * later tests rely on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "engine/platform/LocalGamesService.h"

using engine::GamesService;
using engine::LocalGamesService;
using Score = GamesService::Score;

class LocalGamesServiceTest : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        ::setenv("USER", "kai", 1);
        // Undated unless a test says which day it is, so the boards compare by player and score.
        LocalGamesService::SetDateSource([] { return std::string(); });
    }
    void TearDown() override {
        // The source is static and would outlast this test; null brings back the system's own day,
        // which TheSystemDayIsAnIsoDate also relies on.
        LocalGamesService::SetDateSource(nullptr);
        ScratchFolder::TearDown();
    }
    // Signing in with a null callback also shows that the callback is optional. The state belongs
    // to the object, so each service that reports has to sign in itself.
    LocalGamesService SignedIn() {
        LocalGamesService service;
        service.SignIn(nullptr);
        return service;
    }
};

TEST_F(LocalGamesServiceTest, ScoresAreKeptOnlyOnceSignedIn) {
    LocalGamesService service;
    EXPECT_TRUE(service.IsAvailable());
    EXPECT_FALSE(service.IsSignedIn());
    // A report before sign-in is dropped so early that not even the data folder appears: the
    // fixture only names that path and does not create it.
    service.ReportScore("endless", 50);
    EXPECT_TRUE(service.TopScores("endless").empty());
    EXPECT_FALSE(std::filesystem::exists(data));

    bool outcome = false;
    // The outcome is checked on the next line, so the callback has to run before SignIn returns.
    service.SignIn([&](bool success) { outcome = success; });
    EXPECT_TRUE(outcome);
    EXPECT_TRUE(service.IsSignedIn());
    service.ReportScore("endless", 50);
    EXPECT_EQ(service.TopScores("endless"), (std::vector<Score>{{"kai", 50, ""}}));
}

TEST_F(LocalGamesServiceTest, BoardsKeepTheBestFirstCappedAndSurviveARestart) {
    {
        LocalGamesService service = SignedIn();
        // A duplicate, a negative score and one beyond 32 bits (9000000000 is more than
        // 4294967295) must all come through without being merged, dropped or cut short.
        for (std::int64_t score : {30LL, 90LL, 30LL, -5LL, 9000000000LL})
            service.ReportScore("endless", score);
        // A second board in the same file shows that reports to one do not leak into the other.
        service.ReportScore("other", 1);
    }
    ::setenv("USER", "mira", 1);
    LocalGamesService later = SignedIn();
    later.ReportScore("endless", 30);
    // Three scores of 30 tie here. Kai's two were reported first and stay ahead of mira's, so a
    // tie keeps the order of arrival. The old entries also keep the name they were saved under,
    // although USER has changed since.
    EXPECT_EQ(later.TopScores("endless"), (std::vector<Score>{{"kai", 9000000000, ""},
                                                              {"kai", 90, ""},
                                                              {"kai", 30, ""},
                                                              {"kai", 30, ""},
                                                              {"mira", 30, ""},
                                                              {"kai", -5, ""}}));
    EXPECT_EQ(later.TopScores("other"), (std::vector<Score>{{"kai", 1, ""}}));
    EXPECT_TRUE(later.TopScores("never").empty());

    // Scores arrive in rising order, so each new one goes to the front and, once the board is
    // full, pushes the lowest off the end. From 0 to 149 the best 100 remain, which puts 149 first
    // and 50 last.
    for (int i = 0; i < 150; ++i) later.ReportScore("crowded", i);
    const auto crowded = later.TopScores("crowded");
    ASSERT_EQ(crowded.size(), LocalGamesService::KeptScores);
    EXPECT_EQ(crowded.front().Value, 149);
    EXPECT_EQ(crowded.back().Value, 50);
}

TEST_F(LocalGamesServiceTest, GarbageFilesReadAsEmptyBoardsAndSoundEntriesAreKept) {
    // The cases go from no JSON at all, through valid JSON of the wrong shape at each level (top,
    // boards, one board), to an object that is cut off.
    const std::string garbage[] = {"",
                                   "\xff\x00garbage",
                                   "[1,2]",
                                   R"({"boards": 5})",
                                   R"({"boards": {"endless": "x"}})",
                                   "{\"boards\": {"};
    LocalGamesService service = SignedIn();
    for (const std::string& text : garbage) {
        SCOPED_TRACE(text);
        Put(LocalGamesService::FileName, text);
        EXPECT_TRUE(service.TopScores("endless").empty());
    }
    // The cut-off text from the last round is still in the file, so the report has to start a new
    // board holding just this score.
    service.ReportScore("endless", 7);
    EXPECT_EQ(service.TopScores("endless"), (std::vector<Score>{{"kai", 7, ""}}));

    // One bad entry costs only itself. Dropped are a player that is not a string, a missing
    // player, a bare 7, a fraction, and 18446744073709551615, which exceeds the signed 64-bit
    // limit of 9223372036854775807. That leaves a with 3 and d with 10.
    Put(LocalGamesService::FileName, R"({"boards": {"endless": [
        {"player": "a", "score": 3}, {"player": 4, "score": 5}, {"score": 6}, 7,
        {"player": "b", "score": 1.5}, {"player": "c", "score": 18446744073709551615},
        {"player": "d", "score": 10}]}})");
    // The file lists a before d, so the board is put in order on reading. The same service object
    // sees the new text, so it does not answer from what it read or wrote before.
    EXPECT_EQ(service.TopScores("endless"), (std::vector<Score>{{"d", 10, ""}, {"a", 3, ""}}));
}

TEST_F(LocalGamesServiceTest, EachScoreKeepsTheDayItWasSetAndOlderBoardsReadUndated) {
    // This entry has no date at all and must come back with an empty one rather than be thrown
    // out.
    Put(LocalGamesService::FileName, R"({"boards": {"endless": [{"player": "a", "score": 3}]}})");
    LocalGamesService::SetDateSource([] { return std::string("2026-12-24"); });
    LocalGamesService service = SignedIn();
    service.ReportScore("endless", 9);
    // Changing the day between two reports shows that a score takes its date when it is reported:
    // the 9 stays on the 24th although the file is written again on the 25th.
    LocalGamesService::SetDateSource([] { return std::string("2026-12-25"); });
    service.ReportScore("endless", 1);
    EXPECT_EQ(LocalGamesService().TopScores("endless"),
              (std::vector<Score>{{"kai", 9, "2026-12-24"}, {"a", 3, ""}, {"kai", 1, "2026-12-25"}}));
}

TEST_F(LocalGamesServiceTest, TheSystemDayIsAnIsoDate) {
    // The fixture's source returns an empty string, so it has to go before Today can give the real
    // day.
    LocalGamesService::SetDateSource(nullptr);
    const std::string today = LocalGamesService::Today();
    // An assertion that stops the test, because the indexing and substr below need the ten
    // characters of a form like 2026-12-24.
    ASSERT_EQ(today.size(), 10u) << today;
    EXPECT_EQ(today[4], '-');
    EXPECT_EQ(today[7], '-');
    // Holds for the years 2000 to 2099.
    EXPECT_EQ(today.substr(0, 2), "20");
}

TEST_F(LocalGamesServiceTest, ADamagedFileGivesWayToItsBackupAndTheNextScoreKeepsItsScores) {
    LocalGamesService service = SignedIn();
    service.ReportScore("endless", 40);
    service.ReportScore("endless", 50);  // keeps the file with 40 as the backup
    // The text breaks off inside an entry, as a write stopped halfway would leave it.
    Put(LocalGamesService::FileName, "{\"boards\": {\"endless\": [{\"play");
    // The 50 was only in the file just overwritten, so the backup's 40 is all that can be
    // recovered.
    EXPECT_EQ(service.TopScores("endless"), (std::vector<Score>{{"kai", 40}}));

    // The report adds to the board as it was read, here from the backup. Had it started from an
    // empty board, the 40 would be lost with this write.
    service.ReportScore("endless", 60);
    EXPECT_EQ(service.TopScores("endless"), (std::vector<Score>{{"kai", 60}, {"kai", 40}}));
    // The damaged file was no good content to keep: the backup is still the last sound one.
    const std::string backup = Get(LocalGamesService::FileName + std::string(".bak"));
    EXPECT_NE(backup.find("40"), std::string::npos) << backup;
    EXPECT_EQ(backup.find("50"), std::string::npos) << backup;
}

TEST_F(LocalGamesServiceTest, PlayerNameFallsBackWhenUserIsUnset) {
    ::unsetenv("USER");
    // An unset variable and an empty one are separate cases for getenv (a null pointer and an
    // empty string), and both must lead to the fallback name.
    EXPECT_EQ(LocalGamesService().PlayerName(), "Player");
    ::setenv("USER", "", 1);
    EXPECT_EQ(LocalGamesService().PlayerName(), "Player");
}

namespace {
// Answers the opposite of the local service on availability, so the test can tell from IsAvailable
// alone which of the two is installed.
class RefusingService : public GamesService {
public:
    bool IsAvailable() const override { return false; }
    void SignIn(std::function<void(bool)> done) override { done(false); }
    bool IsSignedIn() const override { return false; }
    std::string PlayerName() const override { return {}; }
    void ReportScore(std::string_view, std::int64_t) override {}
    std::vector<Score> TopScores(std::string_view) const override { return {}; }
};
}  // namespace

TEST_F(LocalGamesServiceTest, TheInstalledServiceIsTheOneInUse) {
    // The pointer form of dynamic_cast gives null on a wrong type instead of throwing, so a
    // mismatch shows up as a failed check. It expects the default service, so no earlier test may
    // leave another one installed.
    EXPECT_NE(dynamic_cast<LocalGamesService*>(&GamesService::Current()), nullptr);
    GamesService::Install(std::make_unique<RefusingService>());
    EXPECT_FALSE(GamesService::Current().IsAvailable());
    // Null brings the default back. Without this the refusing service would stay in place for the
    // tests that run after this one in the same process.
    GamesService::Install(nullptr);
    EXPECT_TRUE(GamesService::Current().IsAvailable());
}

TEST_F(LocalGamesServiceTest, AScoreKeepsItsReplayUntilItFallsOffTheBoard) {
    LocalGamesService service = SignedIn();
    // Fills the board exactly, each score with a replay file of its own. The lowest score, 100,
    // owns replay-0.vrp and is the next to go.
    for (std::size_t i = 0; i < LocalGamesService::KeptScores; ++i) {
        const std::string name = "replay-" + std::to_string(i) + ".vrp";
        Put(name, "kept");
        service.ReportScoreWithReplay("endless", 100 + static_cast<std::int64_t>(i), name, 0);
    }
    EXPECT_EQ(LocalGamesService().TopScores("endless").back().Replay, "replay-0.vrp")
        << "kept in the file with its score";
    Put("replay-new.vrp", "kept");
    // The 1000 takes the first place and pushes out the 100, whose replay no other score names, so
    // the file is deleted with it. The 101 is now the lowest, and its replay-1.vrp must stay.
    service.ReportScoreWithReplay("endless", 1000, "replay-new.vrp", 0);
    EXPECT_FALSE(std::filesystem::exists(File("replay-0.vrp"))) << "its score fell off the board";
    EXPECT_TRUE(std::filesystem::exists(File("replay-1.vrp")));
    EXPECT_EQ(service.TopScores("endless").front().Replay, "replay-new.vrp");
    Put("replay-low.vrp", "kept");
    // The board is full and its lowest score is 101, so a 1 gets no place.
    service.ReportScoreWithReplay("endless", 1, "replay-low.vrp", 0);
    EXPECT_TRUE(std::filesystem::exists(File("replay-low.vrp")))
        << "never made the board: left to the caller, whose run may keep more scores with it";
}

TEST_F(LocalGamesServiceTest, TheScoresOfOneRunShareItsLongestReplayUntilTheLastFallsOff) {
    LocalGamesService service = SignedIn();
    Put("replay-run-800.vrp", "the run to its first score");
    // Three scores of one run: the 30 was saved with the shorter file, the 20 and the 10 with the
    // longer one. The last argument is the frame that comes back as ReplayFrame.
    service.ReportScoreWithReplay("endless", 30, "replay-run-800.vrp", 0);
    Put("replay-run-2400.vrp", "the run to its third score");
    service.ReportScoreWithReplay("endless", 20, "replay-run-2400.vrp", 1600);
    service.ReportScoreWithReplay("endless", 10, "replay-run-2400.vrp", 0);
    // Points the 30 at the longer file and turns its frame from 0 into 800, then deletes the
    // shorter file. The other two already name the longer file and keep 1600 and 0, which gives
    // the frames checked below in board order.
    service.MoveReplays("replay-run-800.vrp", "replay-run-2400.vrp", 800);
    EXPECT_FALSE(std::filesystem::exists(File("replay-run-800.vrp")))
        << "its frames are in the longer";
    const auto board = LocalGamesService().TopScores("endless");
    ASSERT_EQ(board.size(), 3u);
    const long frames[] = {800, 1600, 0};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(board[i].Replay, "replay-run-2400.vrp") << i;
        EXPECT_EQ(board[i].ReplayFrame, frames[i]) << "each at its own score, kept in the file";
    }
    // Better scores push the run's off one by one: its replay goes with the last.
    for (std::size_t i = 0; i < LocalGamesService::KeptScores - 1; ++i)
        service.ReportScore("endless", 1000);
    EXPECT_TRUE(std::filesystem::exists(File("replay-run-2400.vrp")))
        << "one of its scores is left";
    service.ReportScore("endless", 1000);
    EXPECT_FALSE(std::filesystem::exists(File("replay-run-2400.vrp")));
}

TEST_F(LocalGamesServiceTest, AReplayNamedOutsideTheFolderIsNotTakenFromTheFile) {
    // A stored name later decides which file is deleted when a score falls off, so a path leading
    // out of the folder must not be taken over. A name that is not a string is treated the same
    // way: the entry keeps its score and loses only the replay.
    Put(LocalGamesService::FileName,
        R"({"boards": {"endless": [{"player": "kai", "score": 5, "replay": "../../etc/passwd"},
                                   {"player": "kai", "score": 4, "replay": 7}]}})");
    const auto board = LocalGamesService().TopScores("endless");
    ASSERT_EQ(board.size(), 2u) << "the scores stay";
    EXPECT_EQ(board[0].Replay, "");
    EXPECT_EQ(board[1].Replay, "");
}
