#pragma once
// One headless run of the real game for a benchmark: started from a command line as the program
// itself would be, in a data folder of its own that is removed when the run goes, and driven
// frame by frame by the benchmark.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRunner.h"
#include "app/Options.h"

namespace engine {
class Scene;
}

namespace bench {

class BenchRun {
public:
    /// Headless runs advance real time by exactly this much per frame.
    static constexpr double FrameSeconds = 1.0 / 60.0;

    BenchRun();
    ~BenchRun();
    BenchRun(const BenchRun&) = delete;
    BenchRun& operator=(const BenchRun&) = delete;

    /// Writes a file into the run's folder (an input script, say) and returns its path.
    std::string WriteFile(const std::string& name, const std::string& text) const;
    /// A path in the run's folder, for files the run writes.
    std::string PathFor(const std::string& name) const;

    /// Parses `args` (the command line after the program name; the run's own --data-dir is
    /// added), prepares and starts the game. Returns an empty text when it runs.
    std::string Start(const std::vector<std::string>& args);
    /// One headless frame.
    void Step();
    /// Parses `args` as Start does and runs the game's own loop (a window's pacing included) to
    /// its end; `afterFrame` is called after each frame. Returns an empty text when it ran.
    std::string RunLoop(const std::vector<std::string>& args, std::function<void()> afterFrame);
    engine::Scene& GetScene() { return runner->GetScene(); }

    /// The hero stands at the start, its autopilot waiting for the next play.
    static bool HeroWaiting();
    /// Starts a new endless play, as a player at the start menu would, once the last play has
    /// ended and the hero stands waiting again. True when it did.
    static bool StartEndlessPlayWhenWaiting();
    /// A strike aimed near the top right corner presses the pause button, as a player's finger
    /// there would: Escape, as a player would, resumes. True when it pressed it this frame.
    static bool ResumeIfPaused(engine::Scene& scene);
    /// The script a player who holds ahead of the hero every second would give: one hold a
    /// second from `firstFrame` to `lastFrame`.
    static std::string HoldAheadScript(long firstFrame, long lastFrame);

private:
    /// Parses `args` (with the run's own data folder) and prepares the runner.
    std::string MakeRunner(const std::vector<std::string>& args);
    std::filesystem::path folder;
    velmora::Options options;
    std::unique_ptr<velmora::GameRunner> runner;
};

}  // namespace bench
