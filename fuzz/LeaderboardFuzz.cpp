// The local leaderboard file, fed anything, through the games service as the game uses it: the
// bytes are put in a scratch data folder as the file, then the boards are read and a score is
// reported. What the game relies on: nothing throws; a board reads as its sound entries, best
// first and at most KeptScores of them, and reads the same twice; a reported score joins its
// board in its place without costing that board or another one an entry that was kept.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/LocalGamesService.h"
#include "fuzz/FuzzCheck.h"

namespace {

using engine::GamesService;
using engine::LocalGamesService;
using Scores = std::vector<GamesService::Score>;

constexpr const char* Endless = "endless";
constexpr const char* Levels = "levels";

/// A folder of this process's own under the temporary folder, made once.
const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        auto dir = std::filesystem::temp_directory_path() /
                   ("velmora-fuzz-leaderboard-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::DataFolder::SetPath(dir.string());
        return dir;
    }();
    return folder;
}

/// The input as the file, with no backup beside it: what one input reads never hangs on the
/// file an earlier one left.
void PlantFile(const std::uint8_t* data, std::size_t size) {
    std::error_code ignored;
    std::filesystem::remove(
        ScratchFolder() / engine::DataFolder::BackupName(LocalGamesService::FileName), ignored);
    std::ofstream out(ScratchFolder() / LocalGamesService::FileName,
                      std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void CheckBoard(const Scores& scores) {
    fuzz::Require(scores.size() <= LocalGamesService::KeptScores, "a board keeps at most 100");
    fuzz::Require(std::is_sorted(scores.begin(), scores.end(),
                                 [](const auto& a, const auto& b) { return a.Value > b.Value; }),
                  "a board reads best first");
}

/// What the board must read after `score` joins it.
Scores WithScore(Scores scores, GamesService::Score score) {
    const auto place = std::upper_bound(
        scores.begin(), scores.end(), score,
        [](const auto& a, const auto& b) { return a.Value > b.Value; });
    scores.insert(place, std::move(score));
    if (scores.size() > LocalGamesService::KeptScores) scores.resize(LocalGamesService::KeptScores);
    return scores;
}

std::int64_t ScoreFrom(const std::uint8_t* data, std::size_t size) {
    std::int64_t score = 0;
    std::memcpy(&score, data, std::min(size, sizeof score));
    return score;
}

/// The day a score set now is kept under, as the service stamps it ("YYYY-MM-DD", UTC).
std::string TodayUtc() {
    const std::time_t now = std::time(nullptr);
    std::tm day{};
    gmtime_r(&now, &day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    PlantFile(data, size);
    LocalGamesService service;
    service.SignIn(nullptr);

    const Scores endless = service.TopScores(Endless);
    const Scores levels = service.TopScores(Levels);
    CheckBoard(endless);
    CheckBoard(levels);
    fuzz::Require(service.TopScores(Endless) == endless, "reading a board changes nothing");

    const GamesService::Score reported{service.PlayerName(), ScoreFrom(data, size), TodayUtc(), {}};
    service.ReportScore(Endless, reported.Value);
    fuzz::Require(service.TopScores(Endless) == WithScore(endless, reported),
                  "a reported score takes its place among the kept ones");
    fuzz::Require(service.TopScores(Levels) == levels, "a score on one board leaves the others");
    return 0;
}
