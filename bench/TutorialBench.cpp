// A new player's first minute: the launch leads into the tutorial, whose first lessons wait,
// frozen, for a gesture near their markers. Nobody touches the screen here, so every frame after
// the lessons have settled is a steady tutorial frame. Reports the heap allocations per frame
// beside their goal of 0; VELMORA_TRACE_ALLOCS=1 prints where the first ones come from.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "AllocCounter.h"
#include "BenchRun.h"
#include "VirtualDisplay.h"
#include "game/core/GameplayManager.h"

namespace {

bool InTutorial() {
    const GameplayManager* gm = GameplayManager::Inst;
    return gm && gm->TutorialMode;
}

void BM_TutorialFrame(benchmark::State& state) {
    // Drawn in a real window, as a player sees it: the tutorial's text and markers are drawn.
    std::string problem;
    const std::string display = bench::VirtualDisplay::Name(problem);
    if (display.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    // 0: the machine's own renderer (OpenGL where there is one); 1: SDL's software renderer.
    const bool software = state.range(0) == 1;
    bench::WindowedRun windowed(display, software ? "software" : nullptr);
    bench::BenchRun run;
    if (std::string e = run.Start({"--mute", "--frames", "100000000", "--seed", "7", "--size",
                                   "1280x720"});
        !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    // Warm-up: the loading cover fades, the tutorial starts and its first instruction is shown.
    for (int frame = 0; frame < 20 * 60; ++frame) run.Step();
    if (!InTutorial()) {
        state.SkipWithError("a new player was not led into the tutorial");
        return;
    }
    std::size_t frames = 0, allocations = 0;
    const bool trace = std::getenv("VELMORA_TRACE_ALLOCS") != nullptr;
    if (trace) bench::ArmTrace(300);
    for (auto _ : state) {
        const std::size_t before = bench::ThreadAllocations();
        run.Step();
        allocations += bench::ThreadAllocations() - before;
        ++frames;
    }
    if (trace) {
        bench::DisarmTrace();
        bench::PrintTrace(stderr, "a tutorial frame");
    }
    const double perFrame = frames ? static_cast<double>(allocations) / frames : 0;
    state.counters["allocs/frame"] = perFrame;
    std::printf("tutorial (%s renderer): %.3f heap allocations per frame (goal 0) over %zu frames%s\n",
                software ? "software" : "own", perFrame, frames,
                InTutorial() ? "" : " (the tutorial ended during the count)");
}

}  // namespace

BENCHMARK(BM_TutorialFrame)->Arg(0)->Arg(1)->Iterations(1200)->Unit(benchmark::kMicrosecond);
