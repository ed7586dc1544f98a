#pragma once
// The games service of a desktop build: the local player is always signed in, and each
// leaderboard keeps its best scores in a file in the data folder. The file it replaces is kept as
// "leaderboards.json.bak" when it was sound, and a damaged file gives way to that backup.
#include "engine/platform/GamesService.h"

namespace engine {

class LocalGamesService : public GamesService {
public:
    static constexpr const char* FileName = "leaderboards.json";
    /// Scores kept per board; a worse score than all of these is not kept.
    static constexpr size_t KeptScores = 100;

    bool IsAvailable() const override { return true; }
    void SignIn(std::function<void(bool)> done) override;
    bool IsSignedIn() const override { return signedIn; }
    /// $USER, or "Player" when it is not set.
    std::string PlayerName() const override;

    /// Keeps the score among the board's best and writes the file at once.
    void ReportScore(std::string_view leaderboardId, std::int64_t score) override;
    /// As ReportScore; a replay is removed once no kept score names it, except the one given,
    /// which stays with the caller when its score does not make the board.
    void ReportScoreWithReplay(std::string_view leaderboardId, std::int64_t score,
                               std::string_view replay, long replayFrame) override;
    /// Points every board's scores kept with `older` at `newer`, and removes `older` once the
    /// file says so.
    void MoveReplays(std::string_view older, std::string_view newer, long olderFrame) override;
    std::vector<Score> TopScores(std::string_view leaderboardId) const override;

    /// Where a reported score's day comes from (tests fix it); null puts the system clock back.
    using DateSource = std::string (*)();
    static void SetDateSource(DateSource source);
    /// Today in UTC, "YYYY-MM-DD".
    static std::string Today();

private:
    bool signedIn = false;
};

}  // namespace engine
