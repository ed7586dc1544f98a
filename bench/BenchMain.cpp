// The benchmark program: Google Benchmark's table first, then the plain summaries of the whole
// runs (the endless run, the ratios to the bare baselines).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "WholeRunReport.h"

int main(int argc, char** argv) {
    // The game runs headless here: no sound card, no display, whatever the machine has.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::fflush(stdout);
    bench::WholeRunReport::Print(stdout);
    return 0;
}
