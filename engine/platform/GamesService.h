#pragma once
// The games service: signs in the player and keeps leaderboards. The game talks to whichever
// service is installed; on desktop that is LocalGamesService, which keeps the boards in the data
// folder. Tests install their own to play a failed sign-in.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GamesService {
public:
    /// One kept score on a leaderboard.
    struct Score {
        std::string Player;
        std::int64_t Value = 0;
        /// The day it was set, "YYYY-MM-DD" (UTC); empty when the service does not say.
        std::string Date;
        /// The data file that replays the run that made it; empty when it has none.
        std::string Replay;
        /// The frame of Replay on which this score came, when Replay is a later replay of the
        /// same run that holds it among its earlier scores; 0 when it is the file's own score.
        long ReplayFrame = 0;
        bool operator==(const Score&) const = default;
    };

    virtual ~GamesService() = default;

    // sign-in

    /// Whether the service can be reached on this machine at all.
    virtual bool IsAvailable() const = 0;
    /// Signs in the local player; `done` is called with the outcome, possibly at once.
    virtual void SignIn(std::function<void(bool)> done) = 0;
    virtual bool IsSignedIn() const = 0;
    virtual std::string PlayerName() const = 0;

    // leaderboards

    /// Sends a score for the signed-in player; ignored when nobody is signed in.
    virtual void ReportScore(std::string_view leaderboardId, std::int64_t score) = 0;
    /// ReportScore, with the name of the replay that proves the score kept beside it. A service
    /// that keeps no replays reports the score alone.
    virtual void ReportScoreWithReplay(std::string_view leaderboardId, std::int64_t score,
                                       std::string_view replay, long replayFrame) {
        (void)replay;
        (void)replayFrame;
        ReportScore(leaderboardId, score);
    }
    /// A later replay of the same run holds every frame of `older`, whose own score came on
    /// `olderFrame`: the scores kept with `older` are kept with `newer` from now on, and `older`
    /// is no longer needed. A service that keeps no replays has nothing to move.
    virtual void MoveReplays(std::string_view older, std::string_view newer, long olderFrame) {
        (void)older;
        (void)newer;
        (void)olderFrame;
    }
    /// The board's kept scores, best first.
    virtual std::vector<Score> TopScores(std::string_view leaderboardId) const = 0;

    /// The installed service (a LocalGamesService until something else is installed).
    static GamesService& Current();
    /// Replaces the installed service; null puts a fresh LocalGamesService back.
    static void Install(std::unique_ptr<GamesService> service);
};

}  // namespace engine
