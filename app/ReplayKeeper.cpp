#include "app/ReplayKeeper.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/GamesService.h"

namespace velmora {
namespace {

using Json = nlohmann::json;
constexpr std::size_t MaxWaitingFile = 1 << 20;

struct WaitingScore {
    std::string Replay;
    std::string Board;
    std::int64_t Score = 0;
};

std::vector<WaitingScore> ReadWaiting() {
    std::vector<WaitingScore> list;
    const auto text = engine::DataFolder::Read(ReplayKeeper::WaitingFile, MaxWaitingFile);
    if (!text) return list;
    const Json root = Json::parse(*text, nullptr, false);
    const auto all = root.is_object() ? root.find("waiting") : root.end();
    if (root.is_discarded() || all == root.end() || !all->is_array()) {
        engine::Log::Error("The list of scores waiting for their replays is damaged; dropped");
        return list;
    }
    for (const Json& entry : *all) {
        if (!entry.is_object()) continue;
        const auto replay = entry.find("replay"), board = entry.find("board"),
                   score = entry.find("score");
        if (replay == entry.end() || board == entry.end() || score == entry.end() ||
            !replay->is_string() || !board->is_string() || !score->is_number_integer())
            continue;
        if (!engine::DataFolder::IsPlainName(replay->get<std::string>())) continue;
        list.push_back(
            {replay->get<std::string>(), board->get<std::string>(), score->get<std::int64_t>()});
    }
    return list;
}

void WriteWaiting(const std::vector<WaitingScore>& list) {
    if (list.empty()) {
        engine::DataFolder::Remove(ReplayKeeper::WaitingFile);
        return;
    }
    Json all = Json::array();
    for (const WaitingScore& w : list)
        all.push_back({{"replay", w.Replay}, {"board", w.Board}, {"score", w.Score}});
    const Json root = {{"waiting", std::move(all)}};
    engine::DataFolder::Write(ReplayKeeper::WaitingFile,
                              root.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n");
}

/// Whether `shorter` is the beginning of `longer`: the same start and the same first frames.
bool Begins(const Replay& shorter, const Replay& longer) {
    return shorter.Seed == longer.Seed && shorter.Files == longer.Files &&
           shorter.Level == longer.Level && shorter.Skills == longer.Skills &&
           shorter.SkillKeys == longer.SkillKeys && shorter.Start == longer.Start &&
           shorter.FrameCount <= longer.FrameCount &&
           shorter.Frames.size() <= longer.Frames.size() &&
           std::equal(shorter.Frames.begin(), shorter.Frames.end(), longer.Frames.begin());
}

/// Whether `run` told the score `score` on its frame among its earlier ones.
bool Holds(const Replay& run, const Replay::Reported& score) {
    return std::any_of(run.Earlier.begin(), run.Earlier.end(), [&](const Replay::Reported& e) {
        return e.Frame == score.Frame && e.Score == score.Score;
    });
}

void Forget(const std::string& replay) {
    std::vector<WaitingScore> list = ReadWaiting();
    std::erase_if(list, [&](const WaitingScore& w) { return w.Replay == replay; });
    WriteWaiting(list);
}

}  // namespace

ReplayKeeper::~ReplayKeeper() {
    LeaveForNextLaunch();
}

std::string ReplayKeeper::FileName(const Replay& proof) {
    char name[96];
    std::snprintf(name, sizeof name, "replay-%016" PRIx64 "-%ld.vrp", proof.Seed, proof.ScoreFrame);
    return name;
}

void ReplayKeeper::Keep(const Replay& proof, const std::string& board, int run) {
    Claim claim{FileName(proof), board, proof.Score, run, proof.ScoreFrame};
    if (!engine::DataFolder::Write(claim.Replay, proof.Encode())) {
        // Without its replay nothing can prove the score: it does not go on the board.
        engine::Log::Write("warning", "refused the score " + std::to_string(proof.Score) +
                                          ": its replay could not be kept");
        return;
    }
    // Written down before the proof starts, so a score survives the game being closed or killed
    // while it is proved.
    std::vector<WaitingScore> list = ReadWaiting();
    list.push_back({claim.Replay, claim.Board, claim.Score});
    WriteWaiting(list);
    claims.push_back(std::move(claim));
    ProveLatest();
}

bool ReplayKeeper::AdoptWaiting() {
    if (ProvingProgram.empty()) return false;
    struct Waiting {
        Claim Entry;
        Replay Run;
    };
    std::vector<Waiting> readable;
    for (const WaitingScore& w : ReadWaiting()) {
        const Claim claim{w.Replay, w.Board, w.Score};
        std::string error;
        std::optional<Replay> run = Replay::Load(engine::DataFolder::FilePath(w.Replay), error);
        if (!run || run->Score != w.Score) {
            if (!error.empty()) engine::Log::Error(error);
            Refuse(claim, run ? NotReproduced : 2);
            continue;
        }
        readable.push_back({claim, std::move(*run)});
    }
    // Longest first: a score rides with a longer replay of its run, whose proof plays it again
    // and checks it among its earlier scores; any other is proved on its own.
    std::stable_sort(readable.begin(), readable.end(), [](const Waiting& a, const Waiting& b) {
        return a.Run.ScoreFrame > b.Run.ScoreFrame;
    });
    std::vector<const Waiting*> heads;
    for (Waiting& w : readable) {
        const Replay::Reported own{w.Run.ScoreFrame, w.Run.Score};
        int run = -1 - static_cast<int>(heads.size());
        for (std::size_t h = 0; h < heads.size(); ++h) {
            const Replay& head = heads[h]->Run;
            if (Begins(w.Run, head) && Holds(head, own)) {
                run = -1 - static_cast<int>(h);
                break;
            }
        }
        if (run == -1 - static_cast<int>(heads.size())) heads.push_back(&w);
        w.Entry.Run = run;
        w.Entry.Frame = w.Run.ScoreFrame;
    }
    // Ahead of this launch's own, longest last: the proof under way is always of the longest
    // replay left, and settles the scores riding with it.
    for (const Waiting& w : readable) claims.insert(claims.begin(), w.Entry);
    ProveLatest();
    return true;
}

void ReplayKeeper::ProveLatest() {
#ifndef __EMSCRIPTEN__
    if (process >= 0 || claims.empty() || ProvingProgram.empty()) return;
    proving = claims.back();
    const std::string path = engine::DataFolder::FilePath(proving.Replay);
    const char* argv[] = {ProvingProgram.c_str(), "--headless", "--mute", "--replay",
                          path.c_str(),           nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, ProvingProgram.c_str(), &actions, nullptr,
                                   const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        engine::Log::Error("Could not start the proof of the score ", proving.Score,
                           "; it is proved at the next launch");
        return;
    }
    process = pid;
#endif
}

void ReplayKeeper::Settled(int verdict) {
    process = -1;
    // The proved replay holds the run's earlier scores: they stand or fall with it.
    std::vector<Claim> held;
    for (auto it = claims.begin(); it != claims.end();) {
        if (it->Run != proving.Run || it->Frame > proving.Frame) {
            ++it;
            continue;
        }
        held.push_back(std::move(*it));
        it = claims.erase(it);
    }
    if (verdict != Reproduced && held.size() > 1) {
        // The run did not come again to its end, yet its earlier scores may have: refused with
        // the proved score alone, they are proved again on their own replays, longest first.
        const int regrouped = -(1 << 20) - ++regroups;
        for (Claim& claim : held) {
            if (claim.Replay == proving.Replay) continue;
            claim.Run = regrouped;
            claims.push_back(claim);
        }
        if (const auto run = proved.find(proving.Run); run != proved.end())
            proved[regrouped] = run->second;
        std::erase_if(held, [&](const Claim& c) { return c.Replay != proving.Replay; });
    }
    const auto before = proved.find(proving.Run);
    SettleRun(held, proving, verdict, before == proved.end() ? nullptr : &before->second);
    if (verdict == Reproduced) proved[proving.Run] = proving;
    ProveLatest();
}

void ReplayKeeper::Poll() {
#ifndef __EMSCRIPTEN__
    int status = 0;
    if (process < 0 || ::waitpid(static_cast<pid_t>(process), &status, WNOHANG) != process) return;
    Settled(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
#endif
}

void ReplayKeeper::Finish() {
#ifndef __EMSCRIPTEN__
    while (process >= 0) {
        int status = 0;
        if (::waitpid(static_cast<pid_t>(process), &status, 0) != process) {
            process = -1;
            break;
        }
        Settled(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
#endif
}

void ReplayKeeper::Refuse(const Claim& claim, int verdict) {
    // Always said, logging on or off: a score the player saw end a play is not on the board.
    engine::Log::Write(
        "warning",
        "refused the score " + std::to_string(claim.Score) + " from the board: its replay " +
            (verdict == NotReproduced ? "does not reproduce it" : "could not be played") + " (" +
            claim.Replay + ")");
    engine::DataFolder::Remove(claim.Replay);
    Forget(claim.Replay);
}

void ReplayKeeper::SettleRun(const std::vector<Claim>& held, const Claim& longest, int verdict,
                             const Claim* before) {
    if (verdict != Reproduced) {
        for (const Claim& claim : held) Refuse(claim, verdict);
        return;
    }
    // A proof may come before the launch has signed in, and a score reported before that
    // would be dropped.
    engine::GamesService& service = engine::GamesService::Current();
    if (service.IsAvailable() && !service.IsSignedIn()) service.SignIn(nullptr);
    // One run keeps one replay, its longest, however many of its scores the board holds: each
    // score is kept with it at its own frame, and the shorter copies go.
    for (const Claim& claim : held) {
        const bool own = claim.Replay == longest.Replay;
        const long frame = own ? 0 : claim.Frame;
        // A launch killed between keeping a score and striking it from the waiting list leaves
        // it on the board already: it is not kept twice.
        const auto kept = service.TopScores(claim.Board);
        const bool already = std::any_of(kept.begin(), kept.end(), [&](const auto& s) {
            return s.Replay == longest.Replay && s.ReplayFrame == frame && s.Value == claim.Score;
        });
        if (!already)
            service.ReportScoreWithReplay(claim.Board, claim.Score, longest.Replay, frame);
        Forget(claim.Replay);
        if (!own) engine::DataFolder::Remove(claim.Replay);
    }
    if (before && before->Replay != longest.Replay)
        service.MoveReplays(before->Replay, longest.Replay, before->Frame);
    // None of the run's scores made the board: nothing will watch the replay.
    bool named = false;
    for (const Claim& claim : held)
        for (const engine::GamesService::Score& s : service.TopScores(claim.Board))
            named = named || s.Replay == longest.Replay;
    if (!named) engine::DataFolder::Remove(longest.Replay);
}

void ReplayKeeper::LeaveForNextLaunch() {
#ifndef __EMSCRIPTEN__
    // They stay in the waiting list; the next launch proves them.
    if (process >= 0) {
        ::kill(static_cast<pid_t>(process), SIGKILL);
        ::waitpid(static_cast<pid_t>(process), nullptr, 0);
        process = -1;
    }
#endif
    claims.clear();
}

namespace {

bool Reported(const std::vector<Replay::Reported>& reports, const Replay& claim) {
    // The last score reported on the claimed frame is the one the board heard.
    const Replay::Reported* last = nullptr;
    for (const Replay::Reported& r : reports)
        if (r.Frame == claim.ScoreFrame) last = &r;
    return last && last->Score == claim.Score;
}

}  // namespace

void ReplayKeeper::ProveWaiting(const std::string& dataDir, const Prover& prove) {
    engine::DataFolder::Reset();
    engine::DataFolder::SetPath(dataDir);
    const std::vector<WaitingScore> list = ReadWaiting();
    if (list.empty()) return;
    struct Pending {
        Claim Entry;
        std::string Path;
        std::optional<Replay> Run;
        int Verdict = -1;
        const Pending* KeptWith = nullptr;  // the longer replay of its run that proved it
    };
    std::vector<Pending> pending;
    for (const WaitingScore& w : list) {
        Pending p{Claim{w.Replay, w.Board, w.Score}, engine::DataFolder::FilePath(w.Replay), {}};
        std::string error;
        p.Run = Replay::Load(p.Path, error);
        if (p.Run) p.Entry.Frame = p.Run->ScoreFrame;
        if (!p.Run || p.Run->Score != w.Score) {
            if (!error.empty()) engine::Log::Error(error);
            p.Verdict = p.Run ? NotReproduced : 2;
        }
        pending.push_back(std::move(p));
    }
    // Longest first: each run played proves every waiting score of its beginnings.
    std::vector<Pending*> order;
    for (Pending& p : pending) order.push_back(&p);
    std::stable_sort(order.begin(), order.end(), [](const Pending* a, const Pending* b) {
        return (a->Run ? a->Run->FrameCount : 0) > (b->Run ? b->Run->FrameCount : 0);
    });
    for (Pending* longest : order) {
        if (longest->Verdict >= 0) continue;
        const std::optional<std::vector<Report>> reports = prove(longest->Path);
        // Each proof plays in a folder of its own; the player's is taken up again after it.
        engine::DataFolder::Reset();
        engine::DataFolder::SetPath(dataDir);
        for (Pending* p : order) {
            if (p->Verdict >= 0 || !Begins(*p->Run, *longest->Run)) continue;
            p->Verdict = !reports ? 2 : Reported(*reports, *p->Run) ? Reproduced : NotReproduced;
            // Kept with the longer replay when that one is proved too (it is the first of
            // these) and can be cut at its score; else with its own.
            const bool told = Holds(*longest->Run, {p->Run->ScoreFrame, p->Run->Score});
            const bool shared = p != longest && longest->Verdict == Reproduced && told;
            p->KeptWith = shared ? longest : p;
        }
    }
    for (const Pending& p : pending)
        if (p.Verdict != Reproduced) Refuse(p.Entry, p.Verdict);
    for (const Pending& head : pending) {
        if (head.Verdict != Reproduced || head.KeptWith != &head) continue;
        std::vector<Claim> held;
        for (const Pending& p : pending)
            if (p.Verdict == Reproduced && p.KeptWith == &head) held.push_back(p.Entry);
        SettleRun(held, head.Entry, Reproduced, nullptr);
    }
    WriteWaiting({});
}

}  // namespace velmora
