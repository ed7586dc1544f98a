// Start-up as a player meets it: the real program launched in a window (under Xvfb when there
// is no display) and timed from the launch to its first frame on screen, which it reports on
// its standard output when VELMORA_REPORT_FIRST_PRESENT is set. No screenshot is taken. Beside
// it, the same start-up inside this process, split into building the game and the first frame.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "VirtualDisplay.h"
#include "WholeRunReport.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// WaitForPresent looks for this text anywhere in the child's output, so it must match what the
// program prints; otherwise every launch ends as one that showed no frame.
constexpr const char* FirstPresentLine = "velmora: first present";

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

/// The process environment with some variables set (made before forking: the child only execs).
std::vector<std::string> Environment(const std::vector<std::string>& overrides) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        // Names are compared up to and including the '='. For "DISPLAY=:90" that is 8 characters,
        // so an inherited "DISPLAY=:0" is dropped while "DISPLAY_X=1" stays. An override must
        // contain '=': without it the compared length is 0 and every inherited entry would count
        // as replaced.
        for (const std::string& o : overrides)
            replaced = replaced || entry.compare(0, o.find('=') + 1, o, 0, o.find('=') + 1) == 0;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), overrides.begin(), overrides.end());
    return env;
}

// The result points into the strings' own buffers, so `texts` must stay alive and unchanged while
// it is in use. The closing null is how execve finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& t : texts) pointers.push_back(t.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// One launch: milliseconds to the first present and to the program's exit; false with `problem`
/// when it never showed a frame.
struct Launch {
    double PresentMs = 0;
    double ExitMs = 0;
    std::string Problem;

    // Forks the game with its standard output on a pipe, reads that pipe to its end, then reaps
    // the child. On false, Problem holds the reason.
    bool Run(const std::string& display, bool software, const std::string& dataDir) {
        std::vector<std::string> overrides = {"VELMORA_REPORT_FIRST_PRESENT=1",
                                              "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11",
                                              "DISPLAY=" + display};
        if (software) overrides.push_back("SDL_RENDER_DRIVER=software");
        std::vector<std::string> env = Environment(overrides);
        std::vector<std::string> args = {VELMORA_GAME_BINARY, "--mute", "--seed", "1",
                                         "--frames",          "1",      "--size", "1600x900",
                                         "--data-dir",        dataDir};
        std::vector<char*> argv = Pointers(args), envp = Pointers(env);
        int out[2];
        if (::pipe(out) != 0) return Fail("no pipe");
        // Read before the fork, so both times include creating the process and loading the
        // program.
        const Clock::time_point start = Clock::now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        if (pid < 0) {
            ::close(out[0]);
            return Fail("cannot start the game");
        }
        // The parent's own write end is closed by now. While it stayed open, read could never
        // report the end of the output and this call would not return.
        const bool presented = WaitForPresent(out[0], start);
        ::close(out[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Taken after the child is reaped, so it covers the program's shutdown as well as its
        // frame.
        ExitMs = Milliseconds(Clock::now() - start);
        // The status in the message is 127 when execve failed, and -1 when the child did not exit
        // normally, for instance when a signal ended it.
        if (!presented)
            return Fail("the game showed no frame (exit status " +
                        std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
        return true;
    }

private:
    // Keeps reading after the line has been seen: a child that goes on printing would block on a
    // full pipe or be hit by SIGPIPE on a closed one. The loop ends when the output ends or a read
    // fails.
    bool WaitForPresent(int fd, Clock::time_point start) {
        std::string seen;
        char buffer[512];
        bool presented = false;
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) return presented;
            // A read may stop in the middle of the line. "velmora: first" followed by " present"
            // is found only because the pieces are joined before searching.
            seen.append(buffer, static_cast<std::size_t>(n));
            if (!presented && seen.find(FirstPresentLine) != std::string::npos) {
                PresentMs = Milliseconds(Clock::now() - start);
                presented = true;
            }
        }
    }
    bool Fail(std::string why) {
        Problem = std::move(why);
        return false;
    }
};

void BM_StartUpToFirstPresent(benchmark::State& state) {
    const bool software = state.range(0) == 1;
    std::string problem;
    const std::string display = bench::VirtualDisplay::Name(problem);
    if (display.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    bench::BenchRun folders;  // only for its data folder, removed afterwards
    // The best time starts far above a real launch, so the first one replaces it.
    double present = 0, exited = 0, best = 1e9;
    for (auto _ : state) {
        Launch launch;
        // One failed launch ends the benchmark before any counter or report line is written, so
        // averages cover successful launches only.
        if (!launch.Run(display, software, folders.PathFor("data"))) {
            state.SkipWithError(launch.Problem.c_str());
            return;
        }
        // The library expects seconds: 850 ms is passed as 0.85. Only the time to the first frame
        // counts; the exit time goes into a counter.
        state.SetIterationTime(launch.PresentMs / 1e3);
        present += launch.PresentMs;
        exited += launch.ExitMs;
        best = std::min(best, launch.PresentMs);
    }
    // Turns the sums into averages: five launches adding up to 2000 ms give 400.
    const double n = static_cast<double>(state.iterations());
    state.counters["present_ms"] = present / n;
    state.counters["best_ms"] = best;
    state.counters["exit_ms"] = exited / n;
    char line[256];
    std::snprintf(line, sizeof line,
                  "StartUpToFirstPresent (%s renderer): launch to first frame on screen %.0f ms "
                  "on average, %.0f ms at best, over %.0f launches (exit at %.0f ms)",
                  software ? "software" : "the game's own", present / n, best, n, exited / n);
    bench::WholeRunReport::Add(line);
}
// Registers one case per renderer choice, 0 and 1, with the count fixed at five launches each.
// UseManualTime makes the library use the times given to SetIterationTime.
BENCHMARK(BM_StartUpToFirstPresent)
    ->ArgName("software")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_StartUpInProcess(benchmark::State& state) {
    std::string problem;
    const std::string display = bench::VirtualDisplay::Name(problem);
    if (display.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    double startMs = 0, frameMs = 0;
    for (auto _ : state) {
        // Set before the run starts, so that SDL finds these variables when it opens the window.
        // Declared before `run`, it is also destroyed after it on the early returns.
        bench::WindowedRun windowed(display, nullptr);
        auto run = std::make_unique<bench::BenchRun>();
        const Clock::time_point t0 = Clock::now();
        const std::string err =
            run->Start({"--mute", "--seed", "1", "--frames", "1", "--size", "1600x900"});
        const Clock::time_point t1 = Clock::now();
        if (!err.empty()) {
            state.SkipWithError(err.c_str());
            return;
        }
        run->Step();  // the first frame, drawn and shown
        const Clock::time_point t2 = Clock::now();
        const engine::Renderer* renderer = run->GetScene().GetSystem<engine::Renderer>();
        // Exactly one present proves that the timed step put a frame on screen; with none or
        // several, the time would measure something else.
        if (!renderer || renderer->Presents() != 1) {
            state.SkipWithError("the first frame was not shown");
            return;
        }
        // The reported time spans both parts: 300 ms of starting and 50 ms for the frame give 0.35
        // s here, and 300 and 50 in the two sums below.
        state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
        startMs += Milliseconds(t1 - t0);
        frameMs += Milliseconds(t2 - t1);
        run.reset();  // tearing down is not part of starting up
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["start_ms"] = startMs / n;
    state.counters["frame_ms"] = frameMs / n;
}
BENCHMARK(BM_StartUpInProcess)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
