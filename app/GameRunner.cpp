#include "app/GameRunner.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/ScriptPlayer.h"
#include "content/GameScene.h"
#include "engine/app/FrameInputSystem.h"
#include "engine/audio/AudioBus.h"
#include "engine/audio/MixerBackend.h"
#include "engine/audio/RecordingBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Random.h"
#include "game/core/GameplayManager.h"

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
    engine::AudioBus::Shutdown();
}

std::string GameRunner::Prepare() {
    if (!options.InputFile.empty()) {
        if (std::string err = script.Load(options.InputFile); !err.empty()) return err;
    }
    if (!options.DumpFile.empty()) {
        std::string err;
        if (!dump.Open(options.DumpFile, err)) return err;
    }
    return {};
}

bool GameRunner::SetUpPlatform(std::string& error) {
    engine::Log::ForceOn(options.Log);
    if (!options.DataDir.empty()) engine::DataFolder::SetPath(options.DataDir);
    // Headless runs repeat exactly; a player gets a new course each time unless --seed says otherwise.
    const std::uint64_t seed = options.Seed.value_or(
        options.Headless ? engine::Random::DefaultSeed
                         : static_cast<std::uint64_t>(std::time(nullptr)));
    engine::Random::Seed(seed);
    engine::Input::Reset();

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
            engine::Log::Fatal("No sound: ", why);
            engine::AudioBus::UseBackend(std::make_unique<engine::RecordingBackend>());
        }
    }
    return true;
}

int GameRunner::Run() {
    std::string error;
    if (!SetUpPlatform(error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 1;
    }
    scene = std::make_unique<engine::Scene>();
    scene->AddSystem<engine::FrameInputSystem>();

    content::SceneSettings settings;
    settings.AssetDir = AssetDir();
    if (!content::BuildGameScene(*scene, settings, error)) {
        std::fprintf(stderr, "velmora: %s\n", error.c_str());
        return 1;
    }

    player = std::make_unique<ScriptPlayer>(script);
    scene->AfterFrame = [this] { OnFrameDone(); };

    for (long frame = 1; !ShouldQuit(frame); ++frame) {
        player->PlayFrame(frame);
        scene->Frame(HeadlessFrameSeconds);
    }
    return 0;
}

bool GameRunner::ShouldQuit(long frame) const {
    if (engine::Application::QuitRequested()) return true;
    return options.Frames > 0 && frame > options.Frames;
}

void GameRunner::ApplyStartOption() {
    GameplayManager* gm = GameplayManager::Inst;
    if (!gm) return;
    switch (options.Start) {
        case Options::StartMode::Level:
            gm->PrepGame(false);
            gm->StartGame();
            break;
        case Options::StartMode::Infinity:
            gm->PrepGame(true);
            gm->StartGame();
            break;
        case Options::StartMode::Tutorial: gm->StartTutorial(); break;
        case Options::StartMode::Menus: break;
    }
}

void GameRunner::OnFrameDone() {
    const long frame = engine::Time::Frame();
    // Start-up has settled once the first frame has run its Start calls.
    if (!startApplied && frame >= 1) {
        startApplied = true;
        ApplyStartOption();
    }
    if (dump.IsOpen()) {
        const bool last = options.Frames > 0 && frame == options.Frames;
        const bool periodic = options.DumpEvery > 0 && frame % options.DumpEvery == 0;
        if (last || periodic) dump.Write(StateDump::Snapshot());
    }
}

}  // namespace velmora
