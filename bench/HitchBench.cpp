// A minute of play drawn in a real window (under Xvfb when there is no display), from the very
// first frame: how many frames ask more of the main thread than a 60 Hz screen gives them. Each
// frame's own CPU time on the main thread is what counts (a loaded machine stretches wall-clock
// time, not that); wall-clock figures stand beside it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchRun.h"
#include "VirtualDisplay.h"
#include "WholeRunReport.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteTextures.h"
#include "game/core/GameplayManager.h"

namespace {

// 3600 frames at 60 a second make the minute. The same number ends the input script, goes to the
// game as --frames and bounds the timing loop, so the three stay in step.
constexpr long MinuteFrames = 3600;
constexpr long FirstHold = 150;
constexpr double FrameBudget = 1.0 / 60.0;  // 16.7 ms
constexpr std::size_t FramesListed = 8;

// Counts the calling thread alone, so both readings of a frame must come from the thread that
// steps the game. Work done on other threads, and time spent asleep or waiting, does not show in
// the difference.
double ThreadCpuSeconds() {
    return bench::ClockSeconds(CLOCK_THREAD_CPUTIME_ID);
}

double WallSeconds() {
    return bench::ClockSeconds(CLOCK_MONOTONIC);
}

/// One series of frame times: how many went past the budget, the worst and where.
struct Series {
    std::vector<double> seconds;

    // A frame of exactly the budget is not over it; Listed() draws the line at the same place, so
    // the count and the list agree.
    long OverBudget() const {
        return static_cast<long>(std::count_if(seconds.begin(), seconds.end(),
                                               [](double s) { return s > FrameBudget; }));
    }
    // Frames are numbered from 1, which leaves 0 to mean an empty series. On a tie the earliest
    // wins: 10, 34 and 34 ms give frame 2.
    long WorstFrame() const {
        if (seconds.empty()) return 0;
        return 1 + static_cast<long>(std::max_element(seconds.begin(), seconds.end()) -
                                     seconds.begin());
    }
    // The empty check has to come first: WorstFrame() would give 0 there, and the index would wrap
    // below zero.
    double Worst() const { return seconds.empty() ? 0 : seconds[WorstFrame() - 1]; }
    double Mean() const {
        double sum = 0;
        for (double s : seconds) sum += s;
        return seconds.empty() ? 0 : sum / static_cast<double>(seconds.size());
    }
    /// "31 (34.1 ms), 204 (33.8 ms)": the first frames past the budget.
    std::string Listed() const {
        std::string text;
        std::size_t listed = 0;
        // Stops after FramesListed entries, not frames, so a long series is read only until the
        // eighth late one is found. With 10, 34.1 and 20 ms the text is "2 (34.1 ms), 3 (20.0
        // ms)".
        for (std::size_t i = 0; i < seconds.size() && listed < FramesListed; ++i) {
            if (seconds[i] <= FrameBudget) continue;
            char item[48];
            std::snprintf(item, sizeof item, "%s%zu (%.1f ms)", listed ? ", " : "", i + 1,
                          seconds[i] * 1e3);
            text += item;
            ++listed;
        }
        return text.empty() ? "none" : text;
    }
};

void BM_HitchMinute(benchmark::State& state) {
    const bool software = state.range(0) == 1;
    std::string problem;
    const std::string display = bench::VirtualDisplay::Name(problem);
    if (display.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    for (auto _ : state) {
        // Declared before the run so that it is destroyed after it: the game shuts down while the
        // windowed set-up still stands.
        bench::WindowedRun windowed(display, software ? "software" : nullptr);
        bench::BenchRun run;
        const std::string script =
            run.WriteFile("input.txt", bench::BenchRun::HoldAheadScript(FirstHold, MinuteFrames));
        if (std::string err =
                run.Start({"--mute", "--seed", "1", "--frames", std::to_string(MinuteFrames),
                           "--size", "1600x900", "--start", "infinity", "--input", script});
            !err.empty()) {
            state.SkipWithError(err.c_str());
            return;
        }
        const engine::Renderer* renderer = run.GetScene().GetSystem<engine::Renderer>();
        const std::string driver = renderer ? renderer->DriverName() : "";
        Series cpu, wall;
        // Room for the whole minute up front, so storing a time never makes the vectors grow
        // during play.
        cpu.seconds.reserve(MinuteFrames);
        wall.seconds.reserve(MinuteFrames);
        // Latches once a play has been seen in progress, and from the next frame on the loop may
        // start new plays. Until then the game is left to get under way from its own --start
        // option.
        bool played = false;
        for (long frame = 1; frame <= MinuteFrames; ++frame) {
            // The restart below falls between the two readings, so its cost counts towards that
            // frame; the bookkeeping after them does not.
            const double cpu0 = ThreadCpuSeconds(), wall0 = WallSeconds();
            run.Step();
            // The player's part: a new endless play from the start menu once the hero waits.
            if (played) bench::BenchRun::StartEndlessPlayWhenWaiting();
            const double cpu1 = ThreadCpuSeconds(), wall1 = WallSeconds();
            played = played || (GameplayManager::Inst && GameplayManager::Inst->GameInProgress);
            cpu.seconds.push_back(cpu1 - cpu0);
            wall.seconds.push_back(wall1 - wall0);
        }
        // Read once after the last frame, so the counts are totals. Without a renderer or its
        // textures both are reported as 0.
        const engine::SpriteTextures* textures = renderer ? renderer->Textures() : nullptr;
        const long late = textures ? textures->LateRasters() : 0;
        const long background = textures ? textures->BackgroundRasters() : 0;
        double total = 0;
        for (double s : wall.seconds) total += s;
        // The manual time is the sum of the timed frames alone, which leaves out start-up and
        // writing the script.
        state.SetIterationTime(total);
        state.counters["over_16.7ms"] = static_cast<double>(cpu.OverBudget());
        state.counters["worst_cpu_ms"] = cpu.Worst() * 1e3;
        state.counters["mean_cpu_ms"] = cpu.Mean() * 1e3;
        state.counters["wall_over"] = static_cast<double>(wall.OverBudget());
        state.counters["worst_wall_ms"] = wall.Worst() * 1e3;

        char line[768];
        std::snprintf(line, sizeof line,
                      "HitchMinute (%s renderer \"%s\"): %ld frames from the first, main-thread "
                      "CPU time per frame: %ld over 16.7 ms (goal 0), worst %.1f ms at frame "
                      "%ld, mean %.2f ms\n"
                      "  past the budget: %s; pictures made while drawing %ld, in the "
                      "background %ld\n"
                      "  wall clock: %ld over 16.7 ms, worst %.1f ms at frame %ld, mean %.2f ms",
                      software ? "software" : "the game's own", driver.c_str(), MinuteFrames,
                      cpu.OverBudget(), cpu.Worst() * 1e3, cpu.WorstFrame(), cpu.Mean() * 1e3,
                      cpu.Listed().c_str(), late, background, wall.OverBudget(), wall.Worst() * 1e3,
                      wall.WorstFrame(), wall.Mean() * 1e3);
        bench::WholeRunReport::Add(line);
    }
}
// Argument 0 plays with the game's own renderer and 1 with the software one, a single minute each.
BENCHMARK(BM_HitchMinute)
    ->ArgName("software")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
