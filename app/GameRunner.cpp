#include "app/GameRunner.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "app/ButtonLocator.h"
#include "app/Autoplay.h"
#include "app/Monkey.h"
#include "app/ScriptPlayer.h"
#include "content/GameScene.h"
#include "engine/app/EventPump.h"
#include "engine/app/FrameInputSystem.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/AudioBus.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteTextures.h"
#include "engine/ui/UiSystem.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/GamesService.h"
#include "engine/platform/LocalGamesService.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Hero.h"
#include "game/menus/LeaderboardScreen.h"
#include "game/menus/LoadingScreen.h"
#include "game/menus/StartMenu.h"
#include "game/replay/ReplayFeeder.h"
#include "game/replay/ReplayRecorder.h"
#include "game/skills/Skills.h"
#include "game/social/SocialHandler.h"
#include "game/world/Level.h"

#ifndef VELMORA_ASSET_DIR
#define VELMORA_ASSET_DIR "assets"
#endif

namespace velmora {

namespace {
constexpr double HeadlessFrameSeconds = 1.0 / 60.0;

std::string AssetDir() {
    if (const char* env = std::getenv("VELMORA_ASSETS")) return env;
    return VELMORA_ASSET_DIR;
}
}  // namespace

GameRunner::GameRunner(const Options& opts) : options(opts) {}

GameRunner::~GameRunner() {
    scene.reset();
    // The tap is ours: no later push may reach it.
    engine::Input::SetTap(nullptr);
    engine::AudioBus::Shutdown();
    if (!scratchDir.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(scratchDir, ignored);
    }
}

std::string GameRunner::Prepare() {
    if (!options.ReplayFile.empty()) {
        if (std::string err = LoadReplay(options.ReplayFile); !err.empty()) return err;
    }
    if (!options.InputFile.empty()) {
        if (std::string err = script.Load(options.InputFile); !err.empty()) return err;
    }
    if (options.Skills == Options::SkillChoice::Listed) {
        for (const std::string& key : options.SkillKeys)
            if (!Skills::Find(key)) return "--skills: no skill named '" + key + "'";
    }
    if (!options.DumpFile.empty()) {
        std::string err;
        if (!dump.Open(options.DumpFile, err)) return err;
    }
    return {};
}

bool GameRunner::SetUpPlatform(std::string& error) {
    engine::Log::ForceOn(options.Log);
    // A run starts from a data folder that knows nothing of an earlier run in this process.
    engine::DataFolder::Reset();
    if (feeder) {
        if (!SetUpReplayFolder(error)) return false;
    } else {
        engine::DataFolder::SetPath(options.DataDir);
    }
    engine::DataFolder::RemoveLeftovers();
    // Headless runs repeat exactly; a player gets a new course each time unless --seed says otherwise.
    const std::uint64_t seed = options.Seed.value_or(
        options.Headless ? engine::Random::DefaultSeed
                         : static_cast<std::uint64_t>(std::time(nullptr)));
    engine::Random::Seed(seed);
    engine::Input::Reset();
    if (feeder)
        engine::Input::SetTap(feeder.get());
    else if (!std::getenv("VELMORA_KEEP_NO_REPLAYS"))
        StartRecording(seed);
    // Without a record (the soak's hours, which measure the game and not its growing record)
    // no endless score can be proved, so none goes on the board.

    if (!engine::AudioBus::LoadBank(AssetDir() + "/audio", error)) return false;
    if (options.Mute) {
        engine::AudioBus::UseBackend(std::make_unique<engine::RecordingBackend>());
    } else {
        // Headless runs play into SDL's dummy device: the same code path, no sound card.
        if (options.Headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
        auto mixer = std::make_unique<engine::MixerBackend>();
        std::string why;
        if (mixer->Open(why))
            engine::AudioBus::UseBackend(std::move(mixer));
        else {
            // A machine without a sound device still plays, silently: worth a word, not a stop.
            engine::Log::Write("warning",
                               "no sound device, playing on without sound (" + why + ")");
            engine::AudioBus::UseBackend(std::make_unique<engine::RecordingBackend>());
        }
    }
    return true;
}

namespace {
// Without a display SDL quietly picks its off-screen driver: a window nobody can see.
bool HasRealDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    const std::string name = driver;
    return name != "offscreen" && name != "dummy" && name != "evdev";
}
}  // namespace

bool GameRunner::SetUpScene(std::string& error) {
    scene = std::make_unique<engine::Scene>();
    // Systems in frame-phase order: input, UI dispatch, physics, drawing.
    scene->AddSystem<engine::FrameInputSystem>();
    ui = scene->AddSystem<engine::UiSystem>();
    scene->AddSystem<engine::PhysicsWorld>();
    renderer = scene->AddSystem<engine::Renderer>();

    // Without --size a run starts at the default size, whatever an earlier run in this process
    // (a test's) was given.
    if (options.Width > 0 && options.Height > 0)
        engine::Screen::SetSize(options.Width, options.Height);
    else
        engine::Screen::SetSize(engine::Screen::DefaultWidth, engine::Screen::DefaultHeight);
    engine::RendererSettings rs;
    rs.Headless = options.Headless;
    rs.Vsync = !options.Uncapped;
    rs.Width = engine::Screen::Width();
    rs.Height = engine::Screen::Height();
    if (!renderer->Init(rs) || (!options.Headless && !HasRealDisplay())) {
        const std::string why = renderer->Error().empty() ? "" : " (" + renderer->Error() + ")";
        error = "no display to open the game's window" + why +
                "; run with --headless --frames N to play without one";
        return false;
    }
    const std::string assets = AssetDir();
    if (!engine::SpriteLibrary::LoadFolder(*scene, assets + "/sprites")) {
        error = "broken sprites under " + assets + "/sprites (see the line above)";
        return false;
    }
    if (!engine::AnimationLibrary::LoadFolder(*scene, assets + "/anim")) {
        error = "broken animations under " + assets + "/anim (see the line above)";
        return false;
    }
    blankSprite = engine::SpriteLibrary::Add(
        *scene, engine::Sprite::Plain("ui/plain", {1, 1}, {0.5f, 0.5f}));
    ui->SetBlankSprite(blankSprite);
    // World-space canvases (the combo counts over kills) stand where the main camera shows them.
    ui->SetWorldView([](engine::Vec2 world) {
        const engine::Camera* cam = engine::Camera::Main();
        return cam ? cam->WorldToScreenPoint(world).xy() : world;
    });
    ui->SetScreenSize(engine::Screen::Width(), engine::Screen::Height());
    renderer->AddOverlay(ui);
    // Benchmarks compare with the frame drawn whole every time, as it was before the backdrop
    // was kept and unchanged frames were skipped.
    if (std::getenv("VELMORA_FULL_REDRAW")) renderer->SetFrameSaving(false);

    content::SceneSettings settings;
    settings.AssetDir = assets;
    if (!content::BuildGameScene(*scene, settings, error)) return false;
    HookUpScene();
    ApplySkillsOption();
    // Every picture the scene draws is rasterised now, so no frame of play waits for one.
    renderer->PrepareSprites(*scene);
    if (options.Level && Level::Inst) Level::Inst->OverrideLevel(*options.Level);
    // A play started from the command line comes first: the launch waits for its end.
    if (options.Start != Options::StartMode::Menus && LoadingScreen::Inst)
        LoadingScreen::Inst->HoldUntilPlayEnds();
    return true;
}

bool GameRunner::Start(std::string& error) {
    // Scores a run of an earlier launch left waiting are proved first, while nothing of this run
    // holds the clocks, the input or the data folder.
    // Where a process of its own can prove them, they are proved while this run plays.
    const bool adoptWaiting = !feeder && !waitingProved && !keeper.ProvingProgram.empty();
    if (!feeder && !waitingProved) {
        waitingProved = true;
        if (!adoptWaiting) ReplayKeeper::ProveWaiting(options.DataDir, &GameRunner::ProveReplay);
    }
    startApplied = false;
    if (!SetUpPlatform(error) || !SetUpScene(error)) return false;
    if (adoptWaiting) keeper.AdoptWaiting();
    // The script belongs to the launch: a run started again after a watched replay plays none.
    player = std::make_unique<ScriptPlayer>(restarted ? noScript : script);
    player->WorldToScreen = [](engine::Vec2 world) {
        const engine::Camera* cam = engine::Camera::Main();
        return cam ? cam->WorldToScreenPoint(world).xy() : world;
    };
    player->Click = [this](const std::string& name) {
        return ButtonLocator::Find(*scene, ui->Screen(), name);
    };
    // The careless player goes on with its own dice after a watched replay: started afresh it
    // would do the same again, the same replay over and over.
    if (options.MonkeySeed && !monkey) monkey = std::make_unique<Monkey>(*options.MonkeySeed);
    if (options.Autoplay) autoplay = std::make_unique<Autoplay>();
    scene->AfterFrame = [this] { OnFrameDone(); };
    return true;
}

void GameRunner::StepFrame(double realSeconds) {
    // Between frames, never inside one: a board row asked for a replay, or the replay is over.
    if (!watchRequest.empty())
        WatchReplay(std::exchange(watchRequest, std::string()), std::exchange(watchFrame, 0));
    if (watching && (feeder->ViewerLeft() || feeder->Fed() >= feeder->Run().FrameCount))
        BackFromReplay();
    if (!scene) return;  // a run that could not be built again: the game is quitting
    if (feeder) {
        // Seen in a window (or watched from the board), the sitting before its play runs ahead.
        if (watching || !options.Headless) RunAheadToPlay();
        StepReplayFrame();
        return;
    }
    // Only while the player's own data folder is in use: a proved score goes on their board.
    keeper.Poll();
    const GameplayManager* gm = GameplayManager::Inst;
    if (gm && gm->GameInProgress != inPlayAfterFrame) unreplayable = true;
    ui->SetScreenSize(engine::Screen::Width(), engine::Screen::Height());
    player->PlayFrame(engine::Time::Frame() + 1);
    if (monkey) monkey->PlayFrame(*scene, ui->Screen());
    const bool wasInPlay = gm && gm->GameInProgress;
    if (autoplay) autoplay->PlayFrame(*scene, engine::Time::Frame() + 1);
    // The competent player starts its plays from outside the scene: the replay starts them too.
    const bool endlessStarted = autoplay && gm && !wasInPlay && gm->GameInProgress;
    if (recorder)
        recorder->BeginFrame(realSeconds, engine::Screen::Width(), engine::Screen::Height(),
                             endlessStarted);
    insideFrame = true;
    scene->Frame(realSeconds);
    insideFrame = false;
    // Begun from the start menu inside the frame, or by the competent player just before it.
    if (recorder && gm && gm->GameInProgress && gm->InfinityMode && !wasInPlay)
        recorder->PlayBegan();
}

#ifdef __EMSCRIPTEN__
namespace {
const GameRunner* pageRunner = nullptr;  // the page's one run, for its tests' questions
}  // namespace

std::string GameRunner::PageState() const {
    nlohmann::json j = StateDump::Snapshot();
    j["presents"] = renderer ? renderer->Presents() : 0;
    j["deviceRebuilds"] = renderer ? renderer->DeviceRebuilds() : 0;
    const engine::SpriteTextures* textures = renderer ? renderer->Textures() : nullptr;
    j["textures"] = textures ? textures->Count() : 0;
    j["backgroundRasters"] = textures ? textures->BackgroundRasters() : 0;
    j["screenSize"] = {engine::Screen::Width(), engine::Screen::Height()};
    if (const engine::Camera* cam = engine::Camera::Main(); cam && Hero::Inst) {
        const engine::Vec2 at = cam->WorldToScreenPoint(Hero::Inst->GetEntity().Position()).xy();
        j["heroOnScreen"] = {at.x, at.y};
    }
    return j.dump();
}
#endif

int GameRunner::Run() {
    std::string error;
    if (!Start(error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 1;
    }
#ifdef __EMSCRIPTEN__
    pageRunner = this;
#endif
    pump = std::make_unique<engine::EventPump>();
    last = SDL_GetPerformanceCounter();
    tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    // The start-up benchmark launches the program and times it to the first frame on screen.
    reportFirstPresent = std::getenv("VELMORA_REPORT_FIRST_PRESENT") != nullptr;
#ifdef __EMSCRIPTEN__
    // The page's frames come from the browser, one per display refresh; the runner lives on
    // past this call (RunGame keeps it), and the loop stops when the game asks to quit.
    if (!options.Headless) {
        emscripten_set_main_loop_arg(
            [](void* self) {
                auto* runner = static_cast<GameRunner*>(self);
                if (!runner->LoopFrame()) emscripten_cancel_main_loop();
            },
            this, 0, 0);
        return exitStatus;
    }
#endif
    while (LoopFrame()) {
        if (!options.Headless && !options.Uncapped) PaceFrame();
        if (AfterLoopFrame) AfterLoopFrame();
    }
    return exitStatus;
}

bool GameRunner::LoopFrame() {
    if (ShouldQuit(loopFrame)) return false;
    double seconds = HeadlessFrameSeconds;
    if (!options.Headless) {
        pump->Poll();
        const Uint64 now = SDL_GetPerformanceCounter();
        // Whole microseconds: the step a replay keeps is exactly the step the run took.
        seconds = Replay::QuantiseStep(static_cast<double>(now - last) * tick);
        last = now;
    }
    StepFrame(seconds);
    if (reportFirstPresent && renderer->Presents() > 0) {
        std::fputs("velmora: first present\n", stdout);
        std::fflush(stdout);
        reportFirstPresent = false;
    }
    ++loopFrame;
    return true;
}

double GameRunner::FramePeriod() const {
    // In step with the screen when presenting waits for it (a 144 Hz screen gets 144 frames);
    // else, or when the driver agreed to wait but does not, no faster than the game's rate.
    const int refresh = renderer ? renderer->RefreshRate() : 0;
    if (renderer && renderer->WaitsForScreen() && refresh > 0) return 1.0 / refresh;
    return 1.0 / std::max(1, engine::Time::TargetFrameRate());
}

void GameRunner::PaceFrame() {
    // Each frame is due one period after the last was: sleeping in whole milliseconds wakes a
    // little early or late, and the next frame's wait makes up for it, so the rate holds exactly.
    const auto period = static_cast<Uint64>(FramePeriod() / tick);
    const Uint64 now = SDL_GetPerformanceCounter();
    // A frame that ran late starts the count again: the frames after it are not rushed.
    if (nextFrameDue == 0 || now > nextFrameDue + period) nextFrameDue = now;
    nextFrameDue += period;
    if (now >= nextFrameDue) return;
    SDL_Delay(static_cast<Uint32>(static_cast<double>(nextFrameDue - now) * tick * 1000.0));
}

bool GameRunner::ShouldQuit(long frame) const {
    if (engine::Application::QuitRequested()) return true;
    // A replay watched from the board goes back to the board when it ends, not out of the game;
    // the run's own --frames still counts every frame, the watched ones too.
    const Options& run = watching ? liveOptions : options;
    if (!watching && feeder && feeder->ViewerLeft()) return true;
    // A replay's frames run ahead of the loop's: it ends when its own frames are done (and
    // never outlasts as many loop frames, whatever holds its frames back).
    if (!watching && feeder) return engine::Time::Frame() >= run.Frames || frame > run.Frames;
    return run.Frames > 0 && frame > run.Frames;
}

void GameRunner::ApplySkillsOption() {
    Skills* skills = Skills::Inst;
    if (!skills) return;
    // The demo shows the endless mode, not the lessons: on a profile that has not been through
    // the tutorial, the skill it ends by teaching counts as bought for this run only (in memory,
    // as --skills does; the file never learns of it), so the loading screen offers the start
    // menu. Whatever else is bought stays bought. It is the run's --skills from here on, so the
    // run's replay counts the same skills.
    if (options.Autoplay && options.Skills == Options::SkillChoice::Saved && !Skills::Steal.Bought()) {
        options.SkillKeys.clear();
        for (const auto& [key, skill] : Skills::AllSkills())
            if (skill->Bought() || skill == &Skills::Steal) options.SkillKeys.push_back(key);
        options.Skills = Options::SkillChoice::Listed;
        if (recorder) recorder->CountSkills(Replay::SkillOverride::Listed, options.SkillKeys);
    }
    switch (options.Skills) {
        case Options::SkillChoice::All: skills->OverrideBought({}, true); break;
        case Options::SkillChoice::None: skills->OverrideBought({}, false); break;
        case Options::SkillChoice::Listed: skills->OverrideBought(options.SkillKeys, false); break;
        case Options::SkillChoice::Saved: break;
    }
}

bool GameRunner::StartUpSettled() const {
    // The start menu is first offered once the hero stands waiting and the loading screen has
    // had its second and the menu its half-second fade: a scripted start comes no sooner than
    // a player's could.
    constexpr float MenuReadyAfter = 1.5f;
    const Hero* hero = Hero::Inst;
    if (!hero) return engine::Time::Frame() >= 1;
    if (engine::Time::Now() < MenuReadyAfter) return false;
    return hero->CurrentState() == &hero->AutoPilot &&
           hero->AutoPilot.Current() == &hero->AutoPilot.Waiting;
}

void GameRunner::ApplyStartOption() {
    GameplayManager* gm = GameplayManager::Inst;
    if (!gm) return;
    switch (options.Start) {
        case Options::StartMode::Level:
            // As the start menu does: the goal first, so nothing counted before carries in.
            if (Level::Inst) Level::Inst->RegisterCurrentGoals(false);
            gm->PrepGame(false);
            gm->StartGame();
            break;
        case Options::StartMode::Infinity:
            if (Level::Inst) Level::Inst->RegisterCurrentGoals(true);
            gm->PrepGame(true);
            gm->StartGame();
            break;
        case Options::StartMode::Tutorial: gm->StartTutorial(); break;
        case Options::StartMode::Menus: break;
    }
}

void GameRunner::OnFrameDone() {
    const long frame = engine::Time::Frame();
    if (!startApplied && StartUpSettled()) {
        startApplied = true;
        ApplyStartOption();
    }
    if (feeder) CheckReplayScore();
    if (showBoard && StartUpSettled() && SocialHandler::Inst && SocialHandler::Inst->Finished()) {
        showBoard = false;
        SocialHandler::Inst->DisplayLeaderboard();
    }
    TakeScreenshots(frame);
    if (monkey && exitStatus != 3)
        if (auto breach = monkey->Check(*scene, engine::Time::UnscaledDelta())) {
            std::fprintf(stderr, "velmora: monkey %llu breached at frame %ld: %s\n",
                         static_cast<unsigned long long>(monkey->Seed()), frame, breach->c_str());
            exitStatus = 3;
            engine::Application::Quit();
        }
    if (const GameplayManager* gm = GameplayManager::Inst) inPlayAfterFrame = gm->GameInProgress;
    if (dump.IsOpen()) {
        const bool last = options.Frames > 0 && frame == options.Frames;
        const bool periodic = options.DumpEvery > 0 && frame % options.DumpEvery == 0;
        if (last || periodic) dump.Write(StateDump::Snapshot());
    }
}

}  // namespace velmora

namespace velmora {

std::string GameRunner::ScreenshotName(long frame) const {
    if (options.ScreenshotAt.size() <= 1) return options.ScreenshotFile;
    // Several frames: shot.png becomes shot-120.png, shot-240.png, ...
    const std::string& base = options.ScreenshotFile;
    const auto dot = base.rfind('.');
    const auto slash = base.find_last_of('/');
    const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExt ? base.substr(0, dot) : base;
    const std::string ext = hasExt ? base.substr(dot) : ".png";
    return stem + "-" + std::to_string(frame) + ext;
}

void GameRunner::TakeScreenshots(long frame) {
    if (options.ScreenshotFile.empty()) return;
    bool due = false;
    if (options.ScreenshotAt.empty())
        due = options.Frames > 0 && frame == options.Frames;
    else
        for (int f : options.ScreenshotAt) due = due || f == frame;
    if (!due) return;
    const std::string name = ScreenshotName(frame);
    if (!renderer->SaveScreenshot(name)) {
        std::fprintf(stderr, "velmora: %s\n", renderer->Error().c_str());
        exitStatus = 1;
    }
}

}  // namespace velmora

#ifdef __EMSCRIPTEN__
// The page's tests read the game's state (the dump's snapshot, and how the screen stands).
extern "C" EMSCRIPTEN_KEEPALIVE const char* velmora_state() {
    static std::string text;
    text = velmora::pageRunner ? velmora::pageRunner->PageState() : std::string("null");
    return text.c_str();
}

// Whether a play is under way (not its goal's popup): the benchmark counts those frames.
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_in_play() {
    const GameplayManager* gm = GameplayManager::Inst;
    return gm && gm->GameInProgress && !gm->PrepPhase ? 1 : 0;
}

// The benchmark starts a new endless play whenever the hero stands waiting again, as a player
// at the start menu would (and as the desktop's benchmark does).
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_start_endless() {
    GameplayManager* gm = GameplayManager::Inst;
    const Hero* hero = Hero::Inst;
    if (!gm || !hero || gm->GameInProgress || hero->CurrentState() != &hero->AutoPilot ||
        hero->AutoPilot.Current() != &hero->AutoPilot.Waiting)
        return 0;
    if (Level::Inst) Level::Inst->RegisterCurrentGoals(true);
    gm->PrepGame(true);
    gm->StartGame();
    return 1;
}

// The page's tests give a profile a skill as a purchase would (at no cost), through the same
// save; returns whether the save went through.
extern "C" EMSCRIPTEN_KEEPALIVE int velmora_buy_skill(const char* key) {
    Skills* skills = Skills::Inst;
    if (!skills || !key || !Skills::Find(key)) return 0;
    skills->BuySkill(key, 0);
    return skills->LastSaveFailed() ? 0 : 1;
}
#endif

// ---- replays

namespace velmora {
namespace {

Replay::SkillOverride ToReplay(Options::SkillChoice c) {
    switch (c) {
        case Options::SkillChoice::All: return Replay::SkillOverride::All;
        case Options::SkillChoice::None: return Replay::SkillOverride::None;
        case Options::SkillChoice::Listed: return Replay::SkillOverride::Listed;
        case Options::SkillChoice::Saved: break;
    }
    return Replay::SkillOverride::Saved;
}

Options::SkillChoice FromReplay(Replay::SkillOverride c) {
    switch (c) {
        case Replay::SkillOverride::All: return Options::SkillChoice::All;
        case Replay::SkillOverride::None: return Options::SkillChoice::None;
        case Replay::SkillOverride::Listed: return Options::SkillChoice::Listed;
        case Replay::SkillOverride::Saved: break;
    }
    return Options::SkillChoice::Saved;
}

Replay::StartMode ToReplay(Options::StartMode m) {
    switch (m) {
        case Options::StartMode::Level: return Replay::StartMode::Level;
        case Options::StartMode::Infinity: return Replay::StartMode::Infinity;
        case Options::StartMode::Tutorial: return Replay::StartMode::Tutorial;
        case Options::StartMode::Menus: break;
    }
    return Replay::StartMode::Menus;
}

Options::StartMode FromReplay(Replay::StartMode m) {
    switch (m) {
        case Replay::StartMode::Level: return Options::StartMode::Level;
        case Replay::StartMode::Infinity: return Options::StartMode::Infinity;
        case Replay::StartMode::Tutorial: return Options::StartMode::Tutorial;
        case Replay::StartMode::Menus: break;
    }
    return Options::StartMode::Menus;
}

/// The files a run reads its progress and settings from at launch, with their backups.
std::vector<std::string> LaunchFiles() {
    std::vector<std::string> names = {Level::SaveFile, "skillzers.dat",
                                      engine::Preferences::FileName};
    for (std::size_t i = 0, n = names.size(); i < n; ++i)
        names.push_back(engine::DataFolder::BackupName(names[i]));
    return names;
}

/// As the competent player starts a play: with the start menu's endless button.
void StartEndlessFromOutside() {
    if (StartMenu::Inst) {
        StartMenu::Inst->StartInfinity();
        return;
    }
    if (Level::Inst) Level::Inst->RegisterCurrentGoals(true);
    if (GameplayManager* gm = GameplayManager::Inst) {
        gm->PrepGame(true);
        gm->StartGame();
    }
}

}  // namespace

std::string GameRunner::LoadReplay(const std::string& path, long scoreFrame) {
    std::string error;
    std::optional<Replay> replay = Replay::Load(path, error);
    if (!replay) return error;
    // The scores of one run share its longest replay; each plays it up to its own frame.
    if (scoreFrame > 0) {
        replay = replay->CutAt(scoreFrame);
        if (!replay) return path + ": the run has no score on frame " + std::to_string(scoreFrame);
    }
    if (replay->FrameCount < 1) return path + ": the replay holds no frames";
    // The run begins as the kept one began.
    options.Seed = replay->Seed;
    options.Level = replay->Level;
    options.Skills = FromReplay(replay->Skills);
    options.SkillKeys = replay->SkillKeys;
    options.Start = FromReplay(replay->Start);
    showBoard = replay->OpensBoard;
    for (const std::string& key : options.SkillKeys)
        if (!Skills::Find(key)) return path + ": the replay names no skill of this game: " + key;
    {
        // The scene is built on the screen the run was built on.
        ReplayBytes::Reader in(replay->Frames.data(), replay->Frames.size());
        ReplayFrame first;
        std::vector<engine::InputEvent> events;
        if (ReplayFrame::Read(in, first, events) && first.SizeChanged) {
            options.Width = first.Width;
            options.Height = first.Height;
        }
    }
    if (options.Frames == 0 || options.Frames > replay->FrameCount)
        options.Frames = static_cast<int>(replay->FrameCount);
    feeder = std::make_unique<ReplayFeeder>(std::move(*replay));
    reports.clear();
    replayReproduced = false;
    lastReportedFrame = -1;
    return {};
}

bool GameRunner::SetUpReplayFolder(std::string& error) {
    // A folder of its own, so the replay's saves never touch the player's.
    std::error_code failure;
    std::filesystem::path base = std::filesystem::temp_directory_path(failure);
    if (failure) base = "/tmp";
    std::string pattern = (base / "velmora-replay-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        error = "no folder to play the replay in (" + std::string(std::strerror(errno)) + ")";
        return false;
    }
    if (!scratchDir.empty()) std::filesystem::remove_all(scratchDir, failure);
    scratchDir = pattern;
    engine::DataFolder::SetPath(scratchDir);
    for (const Replay::SavedFile& file : feeder->Run().Files) {
        if (!engine::DataFolder::Write(file.Name, file.Bytes)) {
            error = "could not lay out the replay's saves in " + scratchDir;
            return false;
        }
    }
    return true;
}

void GameRunner::StartRecording(std::uint64_t seed) {
    Replay beginning;
    beginning.Seed = seed;
    for (const std::string& name : LaunchFiles())
        if (auto bytes = engine::DataFolder::Read(name, Replay::MaxSavedFileBytes))
            beginning.Files.push_back({name, std::move(*bytes)});
    beginning.Level = options.Level;
    beginning.Skills = ToReplay(options.Skills);
    beginning.SkillKeys = options.SkillKeys;
    beginning.Start = ToReplay(options.Start);
    beginning.OpensBoard = showBoard;
    recorder = std::make_unique<ReplayRecorder>(std::move(beginning));
    ++session;
    engine::Input::SetTap(recorder.get());
    inPlayAfterFrame = false;
    unreplayable = false;
}

void GameRunner::HookUpScene() {
    SocialHandler* social = SocialHandler::Inst;
    if (!social) return;
    social->ScoreKeeper = [this](std::int64_t score) { KeepScore(score); };
    // A replay being watched has no board to watch another from.
    if (LeaderboardScreen* board = social->Board.Get(); board && !feeder)
        board->OnWatch.Subscribe([this](std::string name, long frame) {
            watchRequest = std::move(name);
            watchFrame = frame;
        });
}

void GameRunner::KeepScore(std::int64_t score) {
    lastReported = score;
    lastReportedFrame = engine::Time::Frame();
    // A replay's score is only compared with the ones it keeps; it never goes on a board.
    if (feeder) {
        reports.push_back({lastReportedFrame, score});
        return;
    }
    if (!recorder) return;
    if (!insideFrame || unreplayable) {
        engine::Log::Info(
            "The score ", score,
            " is not kept: its play was driven from outside the game, where no replay "
            "can follow it");
        return;
    }
    const SocialHandler* social = SocialHandler::Inst;
    const std::string board =
        social ? social->LeaderboardId : GPGSIds::leaderboard_infinity_runners;
    // A score the board would not keep needs no proof (long runs of the competent player make
    // hundreds of them).
    const auto kept = engine::GamesService::Current().TopScores(board);
    if (kept.size() >= engine::LocalGamesService::KeptScores && score <= kept.back().Value) return;
    keeper.Keep(recorder->Proof(score), board, session);
}

void GameRunner::StepReplayFrame() {
    ReplayFrame frame;
    // Past the last kept frame nothing is left to play; the run ends there.
    if (!feeder->Next(frame)) return;
    if (frame.SizeChanged) engine::Screen::SetSize(frame.Width, frame.Height);
    ui->SetScreenSize(engine::Screen::Width(), engine::Screen::Height());
    if (frame.EndlessStarted) StartEndlessFromOutside();
    scene->Frame(frame.Seconds);
}

void GameRunner::RunAheadToPlay() {
    // A watched score's replay holds the whole sitting before its play: that runs ahead
    // unseen and unheard, a batch a frame (a sitting's hour in about twelve seconds), and the
    // viewer watches from a moment before the play was begun.
    constexpr long LeadFrames = 90;
    constexpr int FramesAhead = 300;
    const long showFrom =
        std::min(feeder->Run().PlayFrame - LeadFrames, static_cast<long>(options.Frames));
    if (feeder->Fed() + 1 >= showFrom) return;
    if (renderer) renderer->HoldDrawing(true);
    engine::AudioBus::HoldSounds(true);
    for (int i = 0; i < FramesAhead && feeder->Fed() + 1 < showFrom && scene; ++i)
        StepReplayFrame();
    if (renderer) renderer->HoldDrawing(false);
    engine::AudioBus::HoldSounds(false);
}

void GameRunner::CheckReplayScore() {
    const Replay& run = feeder->Run();
    if (engine::Time::Frame() != run.ScoreFrame) return;
    const bool lastCame = lastReportedFrame == run.ScoreFrame && lastReported == run.Score;
    // The run's earlier scores must come again too, each on its frame.
    bool earlierCame = true;
    for (const Replay::Reported& earlier : run.Earlier) {
        const Replay::Reported* heard = nullptr;
        for (const Replay::Reported& r : reports)
            if (r.Frame == earlier.Frame) heard = &r;
        if (heard && heard->Score == earlier.Score) continue;
        std::fprintf(stderr,
                     "velmora: the replay does not reproduce its earlier score %lld on frame %ld\n",
                     static_cast<long long>(earlier.Score), earlier.Frame);
        earlierCame = false;
    }
    replayReproduced = lastCame && earlierCame;
    if (replayReproduced) {
        std::printf("velmora: the replay reproduces its score %lld on frame %ld\n",
                    static_cast<long long>(run.Score), run.ScoreFrame);
        return;
    }
    if (!lastCame && lastReportedFrame < 0)
        std::fprintf(
            stderr,
            "velmora: the replay does not reproduce its score %lld: no score by frame %ld\n",
            static_cast<long long>(run.Score), run.ScoreFrame);
    else if (!lastCame)
        std::fprintf(
            stderr,
            "velmora: the replay does not reproduce its score %lld: it scored %lld on frame %ld\n",
            static_cast<long long>(run.Score), static_cast<long long>(lastReported),
            lastReportedFrame);
    if (!watching) exitStatus = ReplayKeeper::NotReproduced;
}

std::optional<std::vector<ReplayKeeper::Report>> GameRunner::ProveReplay(const std::string& path) {
    Options proof;
    proof.Headless = true;
    proof.Mute = true;
    proof.ReplayFile = path;
    GameRunner runner(proof);
    if (std::string error = runner.Prepare(); !error.empty()) {
        engine::Log::Error("Cannot prove a score: ", error);
        return std::nullopt;
    }
    // A run that cannot start (no room for its folder, broken content) proves nothing.
    if (runner.Run() == 1) return std::nullopt;
    return std::move(runner.reports);
}

bool GameRunner::Restart() {
    restarted = true;
    scene.reset();
    engine::Input::SetTap(nullptr);
    std::string error;
    if (!Start(error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        scene.reset();
        exitStatus = 1;
        engine::Application::Quit();
        return false;
    }
    last = SDL_GetPerformanceCounter();
    return true;
}

void GameRunner::WatchReplay(const std::string& name, long scoreFrame) {
    const std::string path = engine::DataFolder::FilePath(name);
    liveOptions = options;
    Options replay;
    replay.Headless = options.Headless;
    replay.Mute = options.Mute;
    replay.Log = options.Log;
    replay.ReplayFile = path;
    // The run's dump goes on through the watched frames, as the screen does.
    replay.DumpFile = options.DumpFile;
    replay.DumpEvery = options.DumpEvery;
    options = replay;
    if (std::string error = LoadReplay(path, scoreFrame); !error.empty()) {
        engine::Log::Error("Cannot play the replay: ", error);
        options = liveOptions;
        return;
    }
    // The player's run ends here (its recording with it); the board comes back afterwards.
    engine::Input::SetTap(nullptr);
    recorder.reset();
    watching = true;
    Restart();
}

void GameRunner::BackFromReplay() {
    watching = false;
    scene.reset();
    engine::Input::SetTap(nullptr);
    feeder.reset();
    options = liveOptions;
    showBoard = true;
    Restart();
}

}  // namespace velmora
