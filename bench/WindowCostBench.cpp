// What the window costs the machine: the game's own loop (its pacing included) on the start menu
// and in play, as the share of one core the whole process uses (the graphics driver's threads
// count: on a machine without a GPU they do the drawing) and the frames it shows a second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchClock.h"
#include "BenchRun.h"
#include "VirtualDisplay.h"
#include "WholeRunReport.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace {

constexpr long WarmUpFrames = 240;  // start-up, the loading screen and the menu's fade
constexpr long MeasuredFrames = 480;

using bench::ClockSeconds;
using bench::ProcessCpuSeconds;

/// Readings at the start and the end of the measured frames.
struct Reading {
    double wall = 0, process = 0, main = 0;
    long presents = 0, unchanged = 0, backdrop = 0;

    static Reading Now(const engine::Renderer* r) {
        return {ClockSeconds(CLOCK_MONOTONIC),         ProcessCpuSeconds(),
                ClockSeconds(CLOCK_THREAD_CPUTIME_ID), r ? r->Presents() : 0,
                r ? r->UnchangedFrames() : 0,     0};
    }
};

const char* const Screens[] = {"start menu", "play (autoplay)"};
const char* const Modes[] = {"paced (vsync or 60 cap)", "uncapped", "paced, every layer drawn"};

void BM_WindowCost(benchmark::State& state) {
    const int screen = static_cast<int>(state.range(0)), mode = static_cast<int>(state.range(1));
    std::string problem;
    const std::string display = bench::VirtualDisplay::Name(problem);
    if (display.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    for (auto _ : state) {
        bench::WindowedRun windowed(display, nullptr);
        // The game's own choice of waiting for the screen, which WindowedRun turns off.
        ::unsetenv("SDL_RENDER_VSYNC");
        if (mode == 2) ::setenv("VELMORA_FULL_REDRAW", "1", 1);
        std::vector<std::string> args = {
            "--mute", "--seed",   "1",
            "--size", "1600x900", "--skills",
            "all",    "--frames", std::to_string(WarmUpFrames + MeasuredFrames)};
        if (screen == 1) args.insert(args.end(), {"--start", "infinity", "--autoplay"});
        if (mode == 1) args.push_back("--uncapped");
        bench::BenchRun run;
        long frame = 0;
        Reading first, last;
        long backdropLayers = 0;
        const engine::Renderer* renderer = nullptr;
        const std::string err = run.RunLoop(args, [&] {
            if (!renderer) renderer = run.GetScene().GetSystem<engine::Renderer>();
            ++frame;
            if (frame == WarmUpFrames) first = Reading::Now(renderer);
            if (frame > WarmUpFrames) backdropLayers += renderer ? renderer->BackdropLayers() : 0;
            if (frame == WarmUpFrames + MeasuredFrames) last = Reading::Now(renderer);
        });
        ::unsetenv("VELMORA_FULL_REDRAW");
        if (!err.empty() || frame < WarmUpFrames + MeasuredFrames) {
            state.SkipWithError(err.empty() ? "the run ended early" : err.c_str());
            return;
        }
        const double wall = last.wall - first.wall;
        const double processShare = 100 * (last.process - first.process) / wall;
        const double mainShare = 100 * (last.main - first.main) / wall;
        const double fps = MeasuredFrames / wall;
        const double shown = static_cast<double>(last.presents - first.presents) / wall;
        const long unchanged = last.unchanged - first.unchanged;
        state.SetIterationTime(wall);
        state.counters["cpu_%core"] = processShare;
        state.counters["main_%core"] = mainShare;
        state.counters["frames/s"] = fps;
        state.counters["shown/s"] = shown;
        const std::string driver = renderer ? renderer->DriverName() : "";
        const bool waits = renderer && renderer->WaitsForScreen();
        char line[512];
        std::snprintf(line, sizeof line,
                      "WindowCost (%s, %s; renderer \"%s\", %s): %.0f%% of one core for the "
                      "process, %.0f%% on the main thread; %.1f frames/s, %.1f shown/s, %ld of "
                      "%ld unchanged, %.1f layers from the backdrop a frame",
                      Screens[screen], Modes[mode], driver.c_str(),
                      waits ? "waits for the screen" : "does not wait for the screen", processShare,
                      mainShare, fps, shown, unchanged, MeasuredFrames,
                      static_cast<double>(backdropLayers) / MeasuredFrames);
        bench::WholeRunReport::Add(line);
    }
}
BENCHMARK(BM_WindowCost)
    ->ArgNames({"screen", "mode"})
    ->ArgsProduct({{0, 1}, {0, 1, 2}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
