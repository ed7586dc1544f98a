#pragma once
// One run of the game: sets up the platform pieces, builds the scene and drives its frames,
// in a window or headless, with the scripted input, dumps and screenshots the options ask for.
#include <functional>
#include <memory>
#include <string>

#include "app/InputScript.h"
#include "app/Options.h"
#include "app/StateDump.h"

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

    /// Everything that can be refused before the run starts (the input script, the dump file).
    /// Returns an empty text when the run may start.
    std::string Prepare();
    /// Runs the frames; returns the process exit status.
    int Run();

    // driving the frames by hand (benchmarks)
    /// Sets up the platform and builds the scene; false with a message when content is broken.
    bool Start(std::string& error);
    /// One frame: the script's input for it, then the scene's frame.
    void StepFrame(double realSeconds);
    engine::Scene& GetScene() { return *scene; }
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

    Options options;
    InputScript script;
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
};

}  // namespace velmora
