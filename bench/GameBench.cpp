// Whole runs of the real game, headless: ten minutes of endless play as a player who holds ahead
// every second and starts again whenever a play ends (start-up is timed in StartUpBench.cpp).
// Times are simulation only (headless runs draw nothing unless a screenshot is asked for).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BenchRun.h"
#include "WholeRunReport.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "game/core/GameplayManager.h"
#include "game/persistence/Cacher.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

constexpr long EndlessFrames = 36000;  // ten minutes at 60 frames a second
constexpr long WarmUpFrames = 1200;    // the first 20 s: start-up, the first play, pools filling
constexpr long FirstHold = 150;
constexpr long FramesPerMinute = 3600;

std::size_t PoolInstances() {
    return Cacher::Inst ? Cacher::Inst->InstanceCount() : 0;
}

std::size_t PoolIdle() {
    return Cacher::Inst ? Cacher::Inst->IdleCount() : 0;
}

/// What one endless run measured, frame by frame and in total.
struct EndlessTally {
    std::vector<double> frameSeconds;
    std::size_t allocsAfterWarmUp = 0;
    // Frames wholly inside a play, after the warm-up: these must allocate nothing...
    std::size_t allocsInPlay = 0;
    long framesInPlay = 0;
    std::size_t worstInPlayAllocs = 0;
    long worstInPlayFrame = 0;
    // ...but for the pool building again what its trim between plays let go: a frame in which
    // it made an instance, or parked more idle ones than it ever held (its list grows).
    std::size_t allocsPoolRegrowth = 0;
    long framesPoolRegrowth = 0;
    // The rest after the warm-up: a play's end, the hero walking back and waiting (the pool's
    // trim), the player's new start (fireflies and platforms made for the next play).
    std::size_t allocsBetween = 0;
    std::size_t allocsAtRestart = 0;  // inside the player's PrepGame/StartGame calls
    std::size_t worstBetweenAllocs = 0;
    long worstBetweenFrame = 0;
    std::size_t poolAtWarmUp = 0;
    std::size_t poolMax = 0;
    std::vector<std::size_t> poolEachMinute;
    int plays = 0;

    double Mean() const {
        double sum = 0;
        for (double s : frameSeconds) sum += s;
        return frameSeconds.empty() ? 0 : sum / static_cast<double>(frameSeconds.size());
    }
    double Percentile(double p) const {
        if (frameSeconds.empty()) return 0;
        std::vector<double> sorted = frameSeconds;
        std::sort(sorted.begin(), sorted.end());
        const auto at = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1));
        return sorted[at];
    }
};

/// VELMORA_ALLOC_TRACE=N prints the call stacks of the first N frames after the warm-up that
/// allocate, each headed by where it lies (inside a play, the pool building again, between).
struct AllocTracer {
    long framesLeft = 0;
    AllocTracer() {
        if (const char* n = std::getenv("VELMORA_ALLOC_TRACE")) framesLeft = std::atol(n);
    }
    bool On() const { return framesLeft > 0; }
    void Arm() const {
        if (On()) bench::ArmTrace(512);
    }
    void Report(long frame, bool inPlay, bool poolRegrew, std::size_t allocs) {
        if (!On()) return;
        bench::DisarmTrace();
        if (allocs == 0 || frame <= WarmUpFrames) return;
        --framesLeft;
        char title[128];
        std::snprintf(title, sizeof title, "frame %ld (%s)", frame,
                      !inPlay      ? "between plays"
                      : poolRegrew ? "inside a play, the pool building again"
                                   : "inside a play");
        bench::PrintTrace(stderr, title);
    }
};

void Tally(EndlessTally& t, long frame, bool inPlayFrame, bool poolRegrew, std::size_t allocs) {
    if (frame <= WarmUpFrames) return;
    t.allocsAfterWarmUp += allocs;
    if (inPlayFrame && poolRegrew) {
        t.allocsPoolRegrowth += allocs;
        ++t.framesPoolRegrowth;
    } else if (inPlayFrame) {
        t.allocsInPlay += allocs;
        ++t.framesInPlay;
        if (allocs > t.worstInPlayAllocs) {
            t.worstInPlayAllocs = allocs;
            t.worstInPlayFrame = frame;
        }
    } else {
        t.allocsBetween += allocs;
        if (allocs > t.worstBetweenAllocs) {
            t.worstBetweenAllocs = allocs;
            t.worstBetweenFrame = frame;
        }
    }
}

void RunEndless(bench::BenchRun& run, EndlessTally& t) {
    // Before counting: the tally itself never allocates.
    t.frameSeconds.reserve(EndlessFrames);
    t.poolEachMinute.reserve(EndlessFrames / FramesPerMinute);
    const GameplayManager* gm = GameplayManager::Inst;
    AllocTracer tracer;
    bool wasInPlay = false;
    std::size_t idleMost = 0;
    for (long frame = 1; frame <= EndlessFrames; ++frame) {
        const std::size_t poolBefore = PoolInstances();
        tracer.Arm();
        const std::size_t allocsBefore = bench::Allocations();
        const Clock::time_point start = Clock::now();
        run.Step();
        const std::size_t allocsInStep = bench::Allocations() - allocsBefore;
        // The player's part: a new endless play from the start menu once the hero waits again.
        const bool restarted = t.plays > 0 && bench::BenchRun::StartEndlessPlayWhenWaiting();
        const Clock::time_point end = Clock::now();
        const std::size_t allocs = bench::Allocations() - allocsBefore;

        t.frameSeconds.push_back(Seconds(end - start));
        const bool inPlay = gm && gm->GameInProgress;
        if (inPlay && (!wasInPlay || restarted)) ++t.plays;
        if (frame == WarmUpFrames) t.poolAtWarmUp = PoolInstances();
        t.poolMax = std::max(t.poolMax, PoolInstances());
        if (frame % FramesPerMinute == 0) t.poolEachMinute.push_back(PoolInstances());
        const bool inPlayFrame = inPlay && wasInPlay && !restarted;
        const bool poolRegrew = PoolInstances() > poolBefore || PoolIdle() > idleMost;
        idleMost = std::max(idleMost, PoolIdle());
        Tally(t, frame, inPlayFrame, poolRegrew, allocs);
        if (frame > WarmUpFrames && restarted) t.allocsAtRestart += allocs - allocsInStep;
        tracer.Report(frame, inPlayFrame, poolRegrew, allocs);
        wasInPlay = inPlay;
    }
}

void BM_EndlessRun10Min(benchmark::State& state) {
    for (auto _ : state) {
        bench::BenchRun run;
        const std::string script =
            run.WriteFile("input.txt", bench::BenchRun::HoldAheadScript(FirstHold, EndlessFrames));
        const std::string frames = std::to_string(EndlessFrames);
        if (std::string err = run.Start({"--headless", "--mute", "--frames", frames, "--size",
                                         "1600x900", "--start", "infinity", "--input", script});
            !err.empty()) {
            state.SkipWithError(err.c_str());
            return;
        }
        EndlessTally t;
        RunEndless(run, t);
        double total = 0;
        for (double s : t.frameSeconds) total += s;
        state.SetIterationTime(total);

        const double counted = static_cast<double>(EndlessFrames - WarmUpFrames);
        const double perFrame = static_cast<double>(t.allocsAfterWarmUp) / counted;
        const double perPlayFrame =
            t.framesInPlay ? static_cast<double>(t.allocsInPlay) / t.framesInPlay : 0;
        const int restarts = std::max(1, t.plays - 1);
        const std::size_t poolEnd = PoolInstances();
        state.counters["mean_us"] = t.Mean() * 1e6;
        state.counters["p99_us"] = t.Percentile(0.99) * 1e6;
        state.counters["allocs/frame"] = perFrame;
        state.counters["allocs/play_frame"] = perPlayFrame;
        state.counters["allocs/between"] = static_cast<double>(t.allocsBetween) / restarts;
        state.counters["allocs/regrowth"] = static_cast<double>(t.allocsPoolRegrowth);
        state.counters["pool_end"] = static_cast<double>(poolEnd);
        state.counters["pool_max"] = static_cast<double>(t.poolMax);
        state.counters["plays"] = t.plays;

        char line[1024];
        std::snprintf(
            line, sizeof line,
            "EndlessRun10Min: %ld frames, mean %.1f us, p99 %.1f us, max %.1f us per frame "
            "(simulation only)\n"
            "  allocations inside plays (%s counted): %zu in %ld frames = %.4f per frame "
            "(goal 0%s); worst frame %ld with %zu\n"
            "  the pool building again after its trim, inside plays: %zu allocations in %ld "
            "frames\n"
            "  allocations between plays after the first 20 s: %zu (%.1f a play), %zu of them "
            "in the player's new starts; worst frame %ld with %zu\n"
            "  pool instances: %zu at 20 s, %zu at the end, %zu at most; %d plays started",
            EndlessFrames, t.Mean() * 1e6, t.Percentile(0.99) * 1e6, t.Percentile(1.0) * 1e6,
            bench::Complete() ? "the whole malloc family" : "operator new only", t.allocsInPlay,
            t.framesInPlay, perPlayFrame, t.allocsInPlay == 0 ? ", holds" : ", MISSED",
            t.worstInPlayFrame, t.worstInPlayAllocs, t.allocsPoolRegrowth,
            t.framesPoolRegrowth, t.allocsBetween,
            static_cast<double>(t.allocsBetween) / restarts, t.allocsAtRestart,
            t.worstBetweenFrame, t.worstBetweenAllocs, t.poolAtWarmUp, poolEnd, t.poolMax,
            t.plays);
        std::string minutes = "  pool instances at the end of each minute:";
        for (std::size_t n : t.poolEachMinute) minutes += " " + std::to_string(n);
        bench::WholeRunReport::Add(line);
        bench::WholeRunReport::Add(minutes);
    }
}
BENCHMARK(BM_EndlessRun10Min)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
