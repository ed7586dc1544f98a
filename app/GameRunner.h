#pragma once
// One run of the game: sets up the platform pieces, builds the scene and drives its frames,
// in a window or headless, with the scripted input, dumps and screenshots the options ask for.
#include <functional>
#include <memory>
#include <string>

#include "app/InputScript.h"
#include "app/Options.h"
#include "app/ReplayKeeper.h"
#include "app/StateDump.h"
#include "game/replay/Replay.h"

class ReplayFeeder;
class ReplayRecorder;

namespace engine {
class EventPump;
class Renderer;
class Scene;
class Sprite;
class UiSystem;
}  // namespace engine

namespace velmora {

class Autoplay;
class Monkey;
class ScriptPlayer;

class GameRunner {
public:
    explicit GameRunner(const Options& options);
    ~GameRunner();

    /// Everything that can be refused before the run starts (the input script, the replay, the
    /// dump file). Returns an empty text when the run may start.
    std::string Prepare();
    /// Runs the frames; returns the process exit status.
    int Run();

    // driving the frames by hand (benchmarks)
    /// Sets up the platform and builds the scene; false with a message when content is broken.
    bool Start(std::string& error);
    /// One frame: the script's input for it, then the scene's frame.
    void StepFrame(double realSeconds);
    engine::Scene& GetScene() { return *scene; }

    // replays
    /// The program that proves endless scores in a process of its own (this executable); left
    /// empty, scores are proved at the next launch.
    void SetProvingProgram(std::string program) { keeper.ProvingProgram = std::move(program); }
    /// Endless scores that wait for their proof.
    std::size_t ScoresWaiting() const { return keeper.Waiting(); }
    /// Waits for the proofs under way and settles them (a test's last look at the board).
    void FinishProofs() { keeper.Finish(); }
    /// Whether a replay being played has reached its score on its frame (so far).
    bool ReplayReproduced() const { return replayReproduced; }
    /// Plays the replay file at `path` headless in a fresh scene: the endless scores it
    /// reported, or nothing when it cannot be played.
    static std::optional<std::vector<ReplayKeeper::Report>> ProveReplay(const std::string& path);
    /// Called after each frame of Run's own loop, waits included (benchmarks time the loop).
    std::function<void()> AfterLoopFrame;
#ifdef __EMSCRIPTEN__
    /// The snapshot the dump writes, with the renderer's counts, as JSON (the page's tests).
    std::string PageState() const;
#endif

private:
    /// One frame of the loop (events, the frame, the first-present report); false once the run
    /// is over.
    bool LoopFrame();
    bool SetUpPlatform(std::string& error);
    bool SetUpScene(std::string& error);
    /// Waits until the next frame is due (window mode).
    void PaceFrame();
    /// Seconds between frames in the window.
    double FramePeriod() const;
    void TakeScreenshots(long frame);
    std::string ScreenshotName(long frame) const;
    void OnFrameDone();
    void ApplyStartOption();
    void ApplySkillsOption();
    bool StartUpSettled() const;
    bool ShouldQuit(long frame) const;

    // replays
    /// Loads the replay at `path` to be played; `scoreFrame`, when not 0, names the earlier score
    /// of the run it is played up to.
    std::string LoadReplay(const std::string& path, long scoreFrame = 0);
    bool SetUpReplayFolder(std::string& error);
    void StartRecording(std::uint64_t seed);
    void KeepScore(std::int64_t score);
    void StepReplayFrame();
    void RunAheadToPlay();
    void CheckReplayScore();
    void HookUpScene();
    void WatchReplay(const std::string& name, long scoreFrame);
    void BackFromReplay();
    bool Restart();

    Options options;
    InputScript script;
    InputScript noScript;  // what a run started again after a watched replay plays
    StateDump dump;
    std::unique_ptr<engine::Scene> scene;
    std::unique_ptr<ScriptPlayer> player;
    std::unique_ptr<Monkey> monkey;
    std::unique_ptr<Autoplay> autoplay;
    engine::Renderer* renderer = nullptr;
    engine::UiSystem* ui = nullptr;
    engine::Sprite* blankSprite = nullptr;
    std::unique_ptr<engine::EventPump> pump;
    unsigned long long last = 0;  // the performance counter at the last frame
    double tick = 0;              // seconds per performance-counter step
    /// The performance counter when the next frame is due (window mode).
    unsigned long long nextFrameDue = 0;
    long loopFrame = 1;
    bool reportFirstPresent = false;
    bool startApplied = false;
    int exitStatus = 0;

    // replays
    std::unique_ptr<ReplayRecorder> recorder;  // the live run, kept for its endless scores
    std::unique_ptr<ReplayFeeder> feeder;      // the kept run being played back
    ReplayKeeper keeper;
    int session = 0;  // the runs this runner has recorded, counted
    std::string scratchDir;  // the data folder a replay plays in
    std::vector<ReplayKeeper::Report> reports;  // the scores a replay reached, frame by frame
    std::int64_t lastReported = 0;
    long lastReportedFrame = -1;
    bool replayReproduced = false;
    Options liveOptions;     // the player's run, while one of its replays is watched
    std::string watchRequest;  // a board row asked to watch this replay
    long watchFrame = 0;       // up to this score of it (0: its own)
    bool watching = false;     // the replay came from the board: back to it when it ends
    bool showBoard = false;    // back from a replay: show the board once start-up settles
    bool waitingProved = false;  // the scores an earlier launch left waiting
    bool restarted = false;      // built again after a watched replay
    // A play begun or ended from outside the frames (a benchmark's, the page's hooks) is
    // nothing a replay can do again: the run's later scores are not kept.
    bool insideFrame = false;
    bool inPlayAfterFrame = false;
    bool unreplayable = false;
};

}  // namespace velmora
