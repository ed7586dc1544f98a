/*
 * Drives one instance of the game inside a temporary folder that lasts as long as the object.
 * Start and RunLoop both go through MakeRunner, which parses the command line and prepares the
 * runner. After Start the caller advances the game with Step, while RunLoop keeps control until
 * the game's own loop ends. Step uses the runner unchecked, so a successful Start must come first.
 * The static helpers act on the game's global instances and input, not on one particular run.
 */
#include "BenchRun.h"

#include <unistd.h>

#include <atomic>
#include <fstream>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "game/core/GameplayManager.h"
#include "game/menus/PauseMenu.h"
#include "game/hero/Hero.h"

namespace bench {

namespace {

// The process id keeps benchmark programs running side by side apart, and the counter keeps runs
// within one program apart: the second run of process 4242 gets velmora-bench-4242-1.
std::filesystem::path FreshFolder() {
    static std::atomic<int> made{0};
    const std::string name =
        "velmora-bench-" + std::to_string(::getpid()) + "-" + std::to_string(made.fetch_add(1));
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::error_code ignored;
    // Process ids come round again, so a folder of this name may be left from a run that was
    // killed; its files must not leak into this one.
    std::filesystem::remove_all(dir, ignored);
    std::filesystem::create_directories(dir, ignored);
    return dir;
}

}  // namespace

BenchRun::BenchRun() : folder(FreshFolder()) {}

BenchRun::~BenchRun() {
    runner.reset();  // the game goes before the folder it may still write to
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string BenchRun::PathFor(const std::string& name) const {
    return (folder / name).string();
}

std::string BenchRun::WriteFile(const std::string& name, const std::string& text) const {
    const std::string path = PathFor(name);
    std::ofstream(path) << text;
    return path;
}

std::string BenchRun::MakeRunner(const std::vector<std::string>& args) {
    std::vector<std::string> line = {"velmora"};
    line.insert(line.end(), args.begin(), args.end());
    line.push_back("--data-dir");
    line.push_back(PathFor("data"));
    std::vector<const char*> argv;
    // These pointers point into the strings of `line`, which must not change from here until Parse
    // returns.
    for (const std::string& a : line) argv.push_back(a.c_str());
    if (std::string err = options.Parse(static_cast<int>(argv.size()), argv.data()); !err.empty())
        return err;
    runner = std::make_unique<velmora::GameRunner>(options);
    return runner->Prepare();
}

std::string BenchRun::Start(const std::vector<std::string>& args) {
    if (std::string err = MakeRunner(args); !err.empty()) return err;
    std::string err;
    // An empty text means success to the caller, so a failure without a message gets one here.
    if (!runner->Start(err)) return err.empty() ? "the game did not start" : err;
    return {};
}

std::string BenchRun::RunLoop(const std::vector<std::string>& args,
                              std::function<void()> afterFrame) {
    if (std::string err = MakeRunner(args); !err.empty()) return err;
    runner->AfterLoopFrame = std::move(afterFrame);
    return runner->Run() == 0 ? std::string() : "the game's loop ended with an error";
}

void BenchRun::Step() {
    runner->StepFrame(FrameSeconds);
}

bool BenchRun::HeroWaiting() {
    const Hero* hero = Hero::Inst;
    return hero && hero->CurrentState() == &hero->AutoPilot &&
           hero->AutoPilot.Current() == &hero->AutoPilot.Waiting;
}

// Can be polled every frame: while a play is running or the hero is not yet waiting, it returns
// false and changes nothing.
bool BenchRun::StartEndlessPlayWhenWaiting() {
    GameplayManager* gm = GameplayManager::Inst;
    if (!gm || gm->GameInProgress || !HeroWaiting()) return false;
    gm->PrepGame(true);
    gm->StartGame();
    return true;
}

bool BenchRun::ResumeIfPaused(engine::Scene& scene) {
    static bool keyDown = false;
    // The key pressed by one call is released by the next, which returns false without looking at
    // the menu.
    if (keyDown) {
        engine::Input::Push(engine::InputEvent::KeyEvent(engine::KeyCode::Escape, false));
        keyDown = false;
        return false;
    }
    const PauseMenu* pause = nullptr;
    for (engine::Entity* root : scene.Roots())
        if ((pause = root->GetComponentInChildren<PauseMenu>(true))) break;
    if (!pause || !pause->Paused() || pause->Resuming()) return false;
    engine::Input::Push(engine::InputEvent::KeyEvent(engine::KeyCode::Escape, true));
    keyDown = true;
    return true;
}

std::string BenchRun::HoldAheadScript(long firstFrame, long lastFrame) {
    // Ahead of and above the hero, who runs in the left third of a 1600 x 900 view; a hold of
    // 12 frames is past the 9 frames that tell a hold from a tap.
    std::string script = "# hold ahead of the hero every second\n";
    // Both ends count: 60 to 200 gives holds at frames 60, 120 and 180.
    for (long f = firstFrame; f <= lastFrame; f += 60)
        script += std::to_string(f) + " hold 1150 600 12\n";
    return script;
}

}  // namespace bench
