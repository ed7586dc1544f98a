// Whole runs of the real game, headless: ten minutes of endless play as a player who holds ahead
// every second and starts again whenever a play ends (start-up is timed in StartUpBench.cpp).
// Times are simulation only (headless runs draw nothing unless a screenshot is asked for).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

/// What one endless run measured, frame by frame and in total.
struct EndlessTally {
    std::vector<double> frameSeconds;
    std::size_t allocsAfterWarmUp = 0;
    std::size_t allocsInPlay = 0;  // frames wholly inside a play, after the warm-up
    long framesInPlay = 0;
    std::size_t worstFrameAllocs = 0;
    long worstFrame = 0;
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

void RunEndless(bench::BenchRun& run, EndlessTally& t) {
    // Before counting: the tally itself never allocates.
    t.frameSeconds.reserve(EndlessFrames);
    t.poolEachMinute.reserve(EndlessFrames / FramesPerMinute);
    const GameplayManager* gm = GameplayManager::Inst;
    bool wasInPlay = false;
    for (long frame = 1; frame <= EndlessFrames; ++frame) {
        const std::size_t allocsBefore = bench::Allocations();
        const Clock::time_point start = Clock::now();
        run.Step();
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
        if (frame > WarmUpFrames) {
            t.allocsAfterWarmUp += allocs;
            if (inPlay && wasInPlay && !restarted) {
                t.allocsInPlay += allocs;
                ++t.framesInPlay;
            }
            if (allocs > t.worstFrameAllocs) {
                t.worstFrameAllocs = allocs;
                t.worstFrame = frame;
            }
        }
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
        const std::size_t poolEnd = PoolInstances();
        state.counters["mean_us"] = t.Mean() * 1e6;
        state.counters["p99_us"] = t.Percentile(0.99) * 1e6;
        state.counters["allocs/frame"] = perFrame;
        state.counters["allocs/play_frame"] = perPlayFrame;
        state.counters["pool_end"] = static_cast<double>(poolEnd);
        state.counters["pool_max"] = static_cast<double>(t.poolMax);
        state.counters["plays"] = t.plays;

        char line[512];
        std::snprintf(line, sizeof line,
                      "EndlessRun10Min: %ld frames, mean %.1f us, p99 %.1f us, max %.1f us per "
                      "frame (simulation only)\n"
                      "  allocations after the first 20 s: %.3f per frame (%zu in all), %.3f per "
                      "frame inside a play (%ld frames); worst frame %ld with %zu\n"
                      "  pool instances: %zu at 20 s, %zu at the end, %zu at most; "
                      "%d plays started",
                      EndlessFrames, t.Mean() * 1e6, t.Percentile(0.99) * 1e6,
                      t.Percentile(1.0) * 1e6, perFrame, t.allocsAfterWarmUp, perPlayFrame,
                      t.framesInPlay, t.worstFrame, t.worstFrameAllocs, t.poolAtWarmUp, poolEnd,
                      t.poolMax, t.plays);
        std::string minutes = "  pool instances at the end of each minute:";
        for (std::size_t n : t.poolEachMinute) minutes += " " + std::to_string(n);
        bench::WholeRunReport::Add(line);
        bench::WholeRunReport::Add(minutes);
    }
}
BENCHMARK(BM_EndlessRun10Min)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
