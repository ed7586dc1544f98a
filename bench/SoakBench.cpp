// The soak: hours of game time, headless, of endless plays back to back with the competent
// player (--autoplay), which starts a new play on each death. Whatever grows over a long sitting
// shows here: resident memory, the pool's instances per template and the allocations per frame
// are taken at the start, the middle and the end of the run, and must read the same.
//
// Long by nature, so it is left out of the ordinary benchmark run: it is registered only when
// VELMORA_SOAK_MINUTES is set in the environment (minutes of game time; empty or 0 means the
// full 120). scripts/soak.sh runs it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BenchRun.h"
#include "PooledTemplates.h"
#include "WholeRunReport.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/platform/LocalGamesService.h"
#include "game/combat/ComboCounter.h"
#include "game/core/GameplayManager.h"
#include "game/goals/GoalViewer.h"
#include "game/hero/Hero.h"
#include "game/persistence/Cacher.h"
#include "game/persistence/MonoCache.h"
#include "game/social/GPGSIds.h"
#include "game/world/Ground.h"
#include "game/world/Level.h"
#include "game/world/PlatformConnector.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr long FramesPerMinute = 3600;
constexpr long DefaultMinutes = 120;
/// Start-up, the first play and the pool filling to what play asks of it are not the steady
/// state the soak is about: the first window opens after them.
constexpr long WarmUpFrames = 2 * FramesPerMinute;
constexpr long LookForTemplatesEvery = 60;

long SoakMinutes() {
    const char* text = std::getenv("VELMORA_SOAK_MINUTES");
    const long minutes = text ? std::atol(text) : 0;
    return minutes > 0 ? minutes : DefaultMinutes;
}

/// Resident memory in KiB, read from /proc/self/status without touching the heap (the read is
/// itself inside a measured process).
long ResidentKiB() {
    char buffer[4096];
    const int fd = ::open("/proc/self/status", O_RDONLY);
    if (fd < 0) return -1;
    const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    if (got <= 0) return -1;
    buffer[got] = '\0';
    const char* line = std::strstr(buffer, "VmRSS:");
    return line ? std::strtol(line + 6, nullptr, 10) : -1;
}

bool HeroWaitingAfterTrim() {
    return bench::BenchRun::HeroWaiting();
}

/// Every template the pool holds instances of, with its running peak of instances.
struct PoolPeaks {
    struct Row {
        engine::Template* Tpl = nullptr;
        std::size_t Peak = 0;
    };
    std::vector<Row> rows;
    std::vector<MonoCache*> caches;

    PoolPeaks() {
        caches.reserve(4096);
        rows.reserve(256);
    }

    /// Templates first pooled since the last look, from the pooled instances in the scene (idle
    /// ones hang under the pool, active ones wherever play put them).
    void Discover(engine::Scene& scene) {
        bench::FindNewPooledTemplates(scene, caches, rows,
                                      [](engine::Template* tpl) { return Row{tpl, 0}; });
    }

    void Frame() {
        for (Row& r : rows) {
            const std::vector<MonoCache*>* list = Cacher::Inst->InstancesOf(r.Tpl);
            r.Peak = std::max(r.Peak, list ? list->size() : 0);
        }
    }
};

/// One stretch of the run (start, middle or end) and what it measured.
struct Window {
    const char* Name = "";
    long From = 0, To = 0;  // frames, To included
    long Frames = 0;
    std::size_t Allocs = 0;
    long PlayFrames = 0;  // frames wholly inside a play
    std::size_t PlayAllocs = 0;
    std::size_t RegrowthAllocs = 0;  // inside plays, the pool building again after its trim
    int Restarts = 0;
    std::size_t RestartAllocs = 0;  // the frames a play ends or begins and those between
    long RssAtWaitKiB = -1;         // the last time in the window the hero waited, pool trimmed
    long RssMostKiB = 0;
    std::vector<std::pair<engine::Template*, std::size_t>> Peaks;  // running peaks at its end

    bool Holds(long frame) const { return frame >= From && frame <= To; }
};

/// What the player made of each play.
struct PlayFigures {
    int Plays = 0;
    long Kills = 0, Combos = 0, Score = 0, Platforms = 0, Hits = 0;
    double Distance = 0;
    int BestScore = 0;
    // the first twenty plays alone, for comparisons between players
    int FirstPlays = 0;
    long FirstKills = 0, FirstCombos = 0, FirstScore = 0, FirstPlatforms = 0;

    /// How far the hero came in the play: the platforms it reached and the distance.
    float startX = 0, mostX = 0;
    const Ground* under = nullptr;  // the platform the hero was last over
    int reached = 0;
    long playFrames = 0, longestPlayFrames = 0;
    void InPlay() {
        const float x = Hero::Inst ? Hero::Inst->BodyPosition().x : 0;
        if (playFrames++ == 0) {
            startX = mostX = x;
            under = nullptr;
            reached = 0;
        }
        mostX = std::max(mostX, x);
        // Platforms reached: each new one the hero comes over, the one it starts on not counted.
        if (!PlatformConnector::Inst) return;
        for (const engine::Handle<Ground>& h : PlatformConnector::Inst->Platforms()) {
            const Ground* g = h.Get();
            if (!g || x < g->GetEntity().Position().x || x > g->EndPosition().x) continue;
            if (g != under && under) ++reached;
            under = g;
            break;
        }
    }

    void PlayEnded() {
        const int kills = Level::Inst ? Level::Inst->InfinityGoal.TotalKills() : 0;
        const int combos = ComboCounter::Inst ? ComboCounter::Inst->TotalCombo() : 0;
        const int platforms = reached;
        Distance += mostX - startX;
        longestPlayFrames = std::max(longestPlayFrames, playFrames);
        playFrames = 0;
        const int hits = goals::GoalViewer::Inst ? goals::GoalViewer::Inst->Stats().Hits : 0;
        ++Plays;
        Kills += kills;
        Combos += combos;
        Score += kills + combos;
        Platforms += platforms;
        Hits += hits;
        BestScore = std::max(BestScore, kills + combos);
        if (FirstPlays >= 20) return;
        ++FirstPlays;
        FirstKills += kills;
        FirstCombos += combos;
        FirstScore += kills + combos;
        FirstPlatforms += platforms;
    }
};

/// Allocations outside plays (a play's end, the walk home, the next start), play by play, so
/// what grows with the number of plays shows apart from what grows with time.
struct BetweenPlays {
    static constexpr std::size_t Group = 25;
    std::vector<std::size_t> perPlay;
    BetweenPlays() {
        perPlay.reserve(20000);
        perPlay.push_back(0);
    }
    void Add(std::size_t allocs, bool playBegins) {
        perPlay.back() += allocs;
        if (playBegins) perPlay.push_back(0);
    }
    std::string Line() const {
        std::string line = "  allocations between plays, a play, by groups of 25 plays:";
        const std::size_t plays = perPlay.size() - 1;  // the last is still open
        for (std::size_t from = 0; from + Group <= plays; from += Group) {
            std::size_t sum = 0;
            for (std::size_t i = from; i < from + Group; ++i) sum += perPlay[i];
            line += " " + std::to_string(sum / Group);
        }
        return line;
    }
};

double Mean(long sum, int n) {
    return n ? static_cast<double>(sum) / n : 0;
}

std::string PlayLine(const PlayFigures& p) {
    char line[640];
    std::snprintf(line, sizeof line,
                  "  the player: %d plays ended; per play over the first %d: score %.1f, kills "
                  "%.1f, combos %.2f, platforms reached %.1f; over all: score %.1f, kills %.1f, "
                  "combos %.2f, platforms reached %.1f, hits %.1f, distance %.0f units; best score "
                  "%d; longest play %.0f s",
                  p.Plays, p.FirstPlays, Mean(p.FirstScore, p.FirstPlays),
                  Mean(p.FirstKills, p.FirstPlays), Mean(p.FirstCombos, p.FirstPlays),
                  Mean(p.FirstPlatforms, p.FirstPlays), Mean(p.Score, p.Plays),
                  Mean(p.Kills, p.Plays), Mean(p.Combos, p.Plays), Mean(p.Platforms, p.Plays),
                  Mean(p.Hits, p.Plays), p.Plays ? p.Distance / p.Plays : 0, p.BestScore,
                  static_cast<double>(p.longestPlayFrames) / 60.0);
    return line;
}

std::string WindowLine(const Window& w) {
    char line[640];
    std::snprintf(
        line, sizeof line,
        "  %-6s minutes %5.1f-%5.1f: VmRSS %ld KiB waiting (most %ld KiB); allocations %.3f a "
        "frame over %ld frames; %zu in %ld frames inside plays (%.3f a frame) and %zu of the pool "
        "building again; %d plays begun, %.0f allocations a play between plays",
        w.Name, static_cast<double>(w.From) / FramesPerMinute,
        static_cast<double>(w.To) / FramesPerMinute, w.RssAtWaitKiB, w.RssMostKiB,
        w.Frames ? static_cast<double>(w.Allocs) / w.Frames : 0, w.Frames, w.PlayAllocs,
        w.PlayFrames, w.PlayFrames ? static_cast<double>(w.PlayAllocs) / w.PlayFrames : 0,
        w.RegrowthAllocs, w.Restarts,
        w.Restarts ? static_cast<double>(w.RestartAllocs) / w.Restarts : 0);
    return line;
}

/// The per-template table: running peaks at the end of each window, flagged where the end's
/// is beyond the start's. Returns how many templates grew.
int PeakTable(const std::vector<Window>& windows, const PoolPeaks& peaks, std::string& table) {
    std::vector<engine::Template*> tpls;
    for (const PoolPeaks::Row& r : peaks.rows) tpls.push_back(r.Tpl);
    std::sort(tpls.begin(), tpls.end(), [](const engine::Template* a, const engine::Template* b) {
        return a->Path() < b->Path();
    });
    auto at = [](const Window& w, const engine::Template* tpl) {
        for (const auto& [t, n] : w.Peaks)
            if (t == tpl) return n;
        return std::size_t{0};
    };
    int grew = 0;
    table = "  template: peak pool instances by the end of the start, middle, end\n";
    for (const engine::Template* tpl : tpls) {
        const std::size_t first = at(windows.front(), tpl), last = at(windows.back(), tpl);
        const bool grows = last > first;
        grew += grows ? 1 : 0;
        char row[160];
        std::snprintf(row, sizeof row, "    %-34s %5zu %5zu %5zu%s\n", tpl->Path().c_str(), first,
                      at(windows[1], tpl), last, grows ? "   GREW" : "");
        table += row;
    }
    if (!table.empty() && table.back() == '\n') table.pop_back();
    return grew;
}

std::vector<Window> Windows(long total) {
    // Ten minutes each in the full run; a tenth of the run in shorter ones, at least a minute.
    const long length =
        std::max(FramesPerMinute, std::min(10 * FramesPerMinute, (total - WarmUpFrames) / 10));
    const long first = std::min(WarmUpFrames, total / 10) + 1;
    const long middle = std::max(first + length, (total - length) / 2);
    std::vector<Window> w(3);
    w[0].Name = "start";
    w[0].From = first;
    w[1].Name = "middle";
    w[1].From = middle;
    w[2].Name = "end";
    w[2].From = total - length + 1;
    for (Window& x : w) x.To = x.From + length - 1;
    return w;
}

/// A returning player's board already holds all the scores it keeps, so what grows over the
/// soak is growth, not the board filling up (VELMORA_SOAK_EMPTY_BOARD=1 starts with none).
void FillTheBoard(const bench::BenchRun& run) {
    std::filesystem::create_directories(run.PathFor("data"));
    std::string board =
        "{\"boards\": {\"" + std::string(GPGSIds::leaderboard_infinity_runners) + "\": [";
    for (std::size_t i = 0; i < engine::LocalGamesService::KeptScores; ++i)
        board += std::string(i ? "," : "") + "{\"player\": \"Player\", \"score\": 0, \"date\": \"" +
                 engine::LocalGamesService::Today() + "\"}";
    board += "]}}\n";
    run.WriteFile("data/" + std::string(engine::LocalGamesService::FileName), board);
}

void BM_Soak(benchmark::State& state) {
    for (auto _ : state) {
        const long minutes = SoakMinutes();
        const long total = minutes * FramesPerMinute;
        bench::BenchRun run;
        if (!std::getenv("VELMORA_SOAK_EMPTY_BOARD")) FillTheBoard(run);
        // A score's replay holds its whole run from launch, so the record grows with the sitting
        // by design (about 1.5 bytes a headless frame), and here no second process proves the
        // scores, so they would wait in a list that grows too. The soak measures the game
        // without them unless asked (VELMORA_SOAK_REPLAYS=1).
        if (!std::getenv("VELMORA_SOAK_REPLAYS")) setenv("VELMORA_KEEP_NO_REPLAYS", "1", 1);
        const std::string frames = std::to_string(total + 1);
        if (std::string err = run.Start({"--headless", "--mute", "--frames", frames, "--size",
                                         "1600x900", "--seed", "1", "--skills", "Steal", "--autoplay"});
            !err.empty()) {
            state.SkipWithError(err.c_str());
            return;
        }
        engine::Scene& scene = run.GetScene();
        const GameplayManager* gm = GameplayManager::Inst;
        std::vector<Window> windows = Windows(total);
        PoolPeaks peaks;
        PlayFigures figures;
        bool wasInPlay = false, wasWaiting = false;
        std::size_t idleMost = 0;
        int paused = 0;
        // VELMORA_ALLOC_TRACE=N prints the call stacks of the first N frames inside plays
        // (after the warm-up) that allocate.
        const char* trace = std::getenv("VELMORA_ALLOC_TRACE");
        long traceLeft = trace ? std::atol(trace) : 0;
        BetweenPlays between;
        std::vector<long> rssEveryTen;
        rssEveryTen.reserve(static_cast<std::size_t>(minutes / 10 + 1));
        const Clock::time_point start = Clock::now();
        for (long frame = 1; frame <= total; ++frame) {
            const std::size_t poolBefore = Cacher::Inst ? Cacher::Inst->InstanceCount() : 0;
            if (traceLeft > 0 && frame > WarmUpFrames && wasInPlay) bench::ArmTrace(256);
            const std::size_t allocsBefore = bench::Allocations();
            run.Step();
            const std::size_t allocs = bench::Allocations() - allocsBefore;
            if (traceLeft > 0 && frame > WarmUpFrames && wasInPlay) {
                bench::DisarmTrace();
                const bool stillInPlay = gm && gm->GameInProgress;
                if (allocs > 0 && stillInPlay) {
                    --traceLeft;
                    char title[64];
                    std::snprintf(title, sizeof title, "soak frame %ld (inside a play)", frame);
                    bench::PrintTrace(stderr, title);
                }
            }
            // What the bench itself does between frames is outside the counts.
            if (bench::BenchRun::ResumeIfPaused(scene)) ++paused;
            const bool inPlay = gm && gm->GameInProgress;
            const bool waiting = HeroWaitingAfterTrim();
            if (inPlay) figures.InPlay();
            if (wasInPlay && !inPlay) figures.PlayEnded();
            if (frame % LookForTemplatesEvery == 0 && Cacher::Inst) peaks.Discover(scene);
            if (Cacher::Inst) peaks.Frame();
            const std::size_t pool = Cacher::Inst ? Cacher::Inst->InstanceCount() : 0;
            const std::size_t idle = Cacher::Inst ? Cacher::Inst->IdleCount() : 0;
            const bool regrew = pool > poolBefore || idle > idleMost;
            idleMost = std::max(idleMost, idle);
            if (!(inPlay && wasInPlay)) between.Add(allocs, inPlay && !wasInPlay);
            if (frame % (10 * FramesPerMinute) == 0) rssEveryTen.push_back(ResidentKiB());
            for (Window& w : windows) {
                if (!w.Holds(frame)) continue;
                ++w.Frames;
                w.Allocs += allocs;
                if (inPlay && wasInPlay && regrew) {
                    w.RegrowthAllocs += allocs;
                } else if (inPlay && wasInPlay) {
                    ++w.PlayFrames;
                    w.PlayAllocs += allocs;
                } else {
                    w.RestartAllocs += allocs;
                }
                if (inPlay && !wasInPlay) ++w.Restarts;
                // Memory is compared at like moments: the hero back at the start, the pool
                // trimmed, before the next play is laid out.
                if (waiting && !wasWaiting) w.RssAtWaitKiB = ResidentKiB();
                if (frame % FramesPerMinute == 0) w.RssMostKiB = std::max(w.RssMostKiB, ResidentKiB());
                if (frame == w.To)
                    for (const PoolPeaks::Row& r : peaks.rows) w.Peaks.emplace_back(r.Tpl, r.Peak);
            }
            wasInPlay = inPlay;
            wasWaiting = waiting;
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);

        std::string table;
        const int grew = PeakTable(windows, peaks, table);
        const long rssStart = windows.front().RssAtWaitKiB, rssEnd = windows.back().RssAtWaitKiB;
        state.counters["minutes"] = static_cast<double>(minutes);
        state.counters["plays"] = figures.Plays;
        state.counters["rss_start_kib"] = static_cast<double>(rssStart);
        state.counters["rss_end_kib"] = static_cast<double>(rssEnd);
        state.counters["templates_grown"] = grew;
        char head[512];
        std::snprintf(head, sizeof head,
                      "Soak: %ld minutes of game time (%ld frames) in %.0f s of wall clock (%.0fx "
                      "real time); %d plays ended, %d pauses lifted; %zu pooled templates, %d "
                      "grew after the start window; VmRSS end - start %+ld KiB",
                      minutes, total, seconds, static_cast<double>(total) / 60.0 / seconds,
                      figures.Plays, paused, peaks.rows.size(), grew, rssEnd - rssStart);
        bench::WholeRunReport::Add(head);
        for (const Window& w : windows) bench::WholeRunReport::Add(WindowLine(w));
        bench::WholeRunReport::Add(PlayLine(figures));
        bench::WholeRunReport::Add(between.Line());
        std::string rss = "  VmRSS at every tenth minute (KiB):";
        for (long kib : rssEveryTen) rss += " " + std::to_string(kib);
        bench::WholeRunReport::Add(rss);
        bench::WholeRunReport::Add(table);
    }
}

/// Registered only when asked for, so the ordinary run stays short.
[[maybe_unused]] const bool registered = [] {
    if (!std::getenv("VELMORA_SOAK_MINUTES")) return false;
    benchmark::RegisterBenchmark("BM_Soak", BM_Soak)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kSecond);
    return true;
}();

}  // namespace
