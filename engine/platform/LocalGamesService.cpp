#include "engine/platform/LocalGamesService.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Boards = std::map<std::string, std::vector<GamesService::Score>, std::less<>>;

// A hundred scores a board take a few kilobytes; a file far bigger is not ours to parse.
constexpr std::size_t MaxFileSize = 1 << 22;

bool ReadScore(const Json& entry, GamesService::Score& score) {
    if (!entry.is_object()) return false;
    const auto player = entry.find("player");
    const auto value = entry.find("score");
    if (player == entry.end() || value == entry.end()) return false;
    if (!player->is_string() || !value->is_number_integer()) return false;
    if (value->is_number_unsigned() &&
        value->get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        return false;
    }
    score.Player = player->get<std::string>();
    score.Value = value->get<std::int64_t>();
    // Boards written before scores kept their day have none; such a score stays, undated.
    const auto date = entry.find("date");
    if (date != entry.end() && date->is_string()) score.Date = date->get<std::string>();
    // Only a plain name in the data folder: an entry never points a player at another file.
    const auto replay = entry.find("replay");
    if (replay != entry.end() && replay->is_string() &&
        DataFolder::IsPlainName(replay->get<std::string>()))
        score.Replay = replay->get<std::string>();
    const auto frame = entry.find("frame");
    if (!score.Replay.empty() && frame != entry.end() && frame->is_number_integer() &&
        frame->get<std::int64_t>() > 0 &&
        frame->get<std::int64_t>() <= std::numeric_limits<int>::max())
        score.ReplayFrame = static_cast<long>(frame->get<std::int64_t>());
    return true;
}

/// Sorts best first and keeps the best; returns the replays of the scores that fell off.
std::vector<std::string> SortAndCap(std::vector<GamesService::Score>& scores) {
    // Stable, so of two equal scores the one reached first stays ahead.
    std::stable_sort(scores.begin(), scores.end(),
                     [](const auto& a, const auto& b) { return a.Value > b.Value; });
    std::vector<std::string> dropped;
    for (std::size_t i = LocalGamesService::KeptScores; i < scores.size(); ++i)
        if (!scores[i].Replay.empty()) dropped.push_back(scores[i].Replay);
    if (scores.size() > LocalGamesService::KeptScores) scores.resize(LocalGamesService::KeptScores);
    return dropped;
}

/// A file we could have written: one JSON object. Anything else is damage, and the backup of the
/// last good file is read instead.
bool IsBoardsFile(std::string_view text) {
    const Json root = Json::parse(text, nullptr, false);
    return !root.is_discarded() && root.is_object();
}

/// The boards on disk, or in the backup when the file is damaged: the next score must not be
/// written over every score kept so far. A file that is not what we wrote and has no good backup
/// reads as no boards; entries that make no sense are skipped one by one so the sound ones are kept.
Boards LoadBoards() {
    Boards boards;
    const auto text =
        DataFolder::ReadWithBackup(LocalGamesService::FileName, MaxFileSize, IsBoardsFile);
    if (!text) {
        if (DataFolder::Exists(LocalGamesService::FileName))
            Log::Error("Leaderboard file is malformed; starting with empty boards");
        return boards;
    }
    const Json root = Json::parse(*text, nullptr, false);
    const auto all = root.find("boards");
    if (all == root.end() || !all->is_object()) return boards;
    for (const auto& [id, entries] : all->items()) {
        if (!entries.is_array()) continue;
        std::vector<GamesService::Score>& scores = boards[id];
        for (const Json& entry : entries) {
            GamesService::Score score;
            if (ReadScore(entry, score)) scores.push_back(std::move(score));
        }
        SortAndCap(scores);
    }
    return boards;
}

bool SaveBoards(const Boards& boards) {
    Json all = Json::object();
    for (const auto& [id, scores] : boards) {
        Json entries = Json::array();
        for (const auto& score : scores) {
            Json entry = {{"player", score.Player}, {"score", score.Value}, {"date", score.Date}};
            if (!score.Replay.empty()) entry["replay"] = score.Replay;
            if (!score.Replay.empty() && score.ReplayFrame > 0) entry["frame"] = score.ReplayFrame;
            entries.push_back(std::move(entry));
        }
        all[id] = std::move(entries);
    }
    const Json root = {{"boards", std::move(all)}};
    const std::string text = root.dump(1, '\t', false, Json::error_handler_t::replace) + "\n";
    return DataFolder::WriteWithBackup(LocalGamesService::FileName, text, MaxFileSize,
                                       IsBoardsFile);
}

/// Whether a kept score of any board is kept with the replay `name`.
bool Named(const Boards& boards, std::string_view name) {
    for (const auto& [id, scores] : boards)
        for (const GamesService::Score& s : scores)
            if (s.Replay == name) return true;
    return false;
}

std::string SystemToday() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (gmtime_r(&now, &utc) == nullptr) return {};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday);
    return text;
}

LocalGamesService::DateSource dateSource = nullptr;

}  // namespace

void LocalGamesService::SetDateSource(DateSource source) { dateSource = source; }

std::string LocalGamesService::Today() { return dateSource ? dateSource() : SystemToday(); }

void LocalGamesService::SignIn(std::function<void(bool)> done) {
    signedIn = true;
    if (done) done(true);
}

std::string LocalGamesService::PlayerName() const {
    const char* user = std::getenv("USER");
    return user != nullptr && *user != '\0' ? std::string(user) : std::string("Player");
}

void LocalGamesService::ReportScore(std::string_view leaderboardId, std::int64_t score) {
    ReportScoreWithReplay(leaderboardId, score, {}, 0);
}

void LocalGamesService::ReportScoreWithReplay(std::string_view leaderboardId, std::int64_t score,
                                              std::string_view replay, long replayFrame) {
    if (!signedIn) return;
    Boards boards = LoadBoards();
    std::vector<Score>& scores = boards[std::string(leaderboardId)];
    scores.push_back(
        {PlayerName(), score, Today(), std::string(replay), replay.empty() ? 0 : replayFrame});
    const std::vector<std::string> dropped = SortAndCap(scores);
    if (!SaveBoards(boards)) {
        Log::Error("Could not keep the score ", score, " for ", leaderboardId);
        return;
    }
    // Only once the boards no longer name them: the scores of one run share its replay. The
    // replay just given stays with the caller even when its score fell short: more of its
    // run's scores may come with it.
    for (const std::string& name : dropped)
        if (name != replay && !Named(boards, name)) DataFolder::Remove(name);
}

void LocalGamesService::MoveReplays(std::string_view older, std::string_view newer,
                                    long olderFrame) {
    if (older.empty() || newer.empty() || older == newer) return;
    Boards boards = LoadBoards();
    bool moved = false;
    for (auto& [id, scores] : boards)
        for (Score& s : scores)
            if (s.Replay == older) {
                s.Replay.assign(newer);
                if (s.ReplayFrame == 0) s.ReplayFrame = olderFrame;
                moved = true;
            }
    if (moved && !SaveBoards(boards)) {
        Log::Error("Could not point the kept scores at the replay ", newer);
        return;
    }
    DataFolder::Remove(older);
}

std::vector<GamesService::Score> LocalGamesService::TopScores(
    std::string_view leaderboardId) const {
    Boards boards = LoadBoards();
    const auto found = boards.find(leaderboardId);
    return found == boards.end() ? std::vector<Score>{} : std::move(found->second);
}

}  // namespace engine
