// How soon a gesture shows on the hero: the same headless play run twice from the same seed,
// once with the gesture and once without, and the hero's place compared frame by frame. The
// first frame that differs is the first frame the hero's body moved for the gesture, counted
// from the press; beside it, the frame the game's touch handler recognised the gesture (raised
// its hold, tap or flick).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchRun.h"
#include "WholeRunReport.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "game/hero/Hero.h"
#include "game/input/InputHandler.h"

namespace {

constexpr long PressFrame = 360;  // well into the first play, the hero running on the ground
constexpr long Watched = 60;

struct Gesture {
    const char* Name;
    const char* Line;  // the input script's line, without its frame
};

const Gesture Gestures[] = {
    {"hold ahead (a dash)", "hold 1150 600 12"},
    {"tap ahead (a throw)", "tap 1150 600"},
    {"swipe up (the tornado)", "swipe 500 300 500 700"},
    {"swipe sideways (a dodge)", "swipe 400 450 900 450"},
};

/// Notes the first frame the touch handler raised any gesture.
struct Recognised {
    long frame = -1;
    long now = 0;
    std::vector<engine::Subscription> heard;

    void Listen(InputHandler& input) {
        auto mark = [this] {
            if (frame < 0) frame = now;
        };
        heard.push_back(input.OnClick.SubscribeScoped([mark](engine::Vec2) { mark(); }));
        heard.push_back(input.OnHold.SubscribeScoped([mark](engine::Vec2) { mark(); }));
        for (auto* flick :
             {&input.OnFlickUp, &input.OnFlickDown, &input.OnFlickLeft, &input.OnFlickRight})
            heard.push_back(flick->SubscribeScoped([mark](engine::Vec2, engine::Vec2) { mark(); }));
    }
};

InputHandler* FindInput(engine::Scene& scene) {
    for (engine::Entity* root : scene.Roots())
        if (InputHandler* input = root->GetComponentInChildren<InputHandler>(true)) return input;
    return nullptr;
}

/// The hero's place on each frame from the press on, with or without the gesture.
std::vector<engine::Vec3> HeroPath(const std::string& scriptLine, Recognised& recognised,
                                   std::string& error) {
    bench::BenchRun run;
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(PressFrame + Watched),
                                     "--mute",     "--seed",   "1",
                                     "--size",     "1600x900", "--start",
                                     "infinity",   "--skills", "all"};
    if (!scriptLine.empty())
        args.insert(args.end(),
                    {"--input", run.WriteFile("input.txt", std::to_string(PressFrame) + " " +
                                                               scriptLine + "\n")});
    error = run.Start(args);
    std::vector<engine::Vec3> path;
    if (!error.empty()) return path;
    for (long frame = 1; frame < PressFrame + Watched; ++frame) {
        if (frame == PressFrame)
            if (InputHandler* input = FindInput(run.GetScene())) recognised.Listen(*input);
        recognised.now = frame - PressFrame;
        run.Step();
        if (frame >= PressFrame && Hero::Inst) path.push_back(Hero::Inst->GetEntity().Position());
    }
    return path;
}

long FirstDifference(const std::vector<engine::Vec3>& a, const std::vector<engine::Vec3>& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const engine::Vec3 d = a[i] - b[i];
        if (std::fabs(d.x) + std::fabs(d.y) > 1e-5f) return static_cast<long>(i);
    }
    return -1;
}

void BM_GestureToHeroFrames(benchmark::State& state) {
    const Gesture& gesture = Gestures[state.range(0)];
    for (auto _ : state) {
        std::string error;
        Recognised none, recognised;
        const std::vector<engine::Vec3> still = HeroPath("", none, error);
        const std::vector<engine::Vec3> moved =
            error.empty() ? HeroPath(gesture.Line, recognised, error) : std::vector<engine::Vec3>{};
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return;
        }
        // The frame the press lands on counts as frame 0 after it.
        const long first = FirstDifference(still, moved);
        state.counters["press_to_move"] = static_cast<double>(first);
        state.counters["known_to_move"] = static_cast<double>(first - recognised.frame);
        char line[256];
        std::snprintf(line, sizeof line,
                      "GestureToHero (%s): recognised on frame %ld after the press, the hero's "
                      "body moves on frame %ld after it (%ld after the recognition)",
                      gesture.Name, recognised.frame, first, first - recognised.frame);
        bench::WholeRunReport::Add(line);
    }
}
BENCHMARK(BM_GestureToHeroFrames)
    ->ArgName("gesture")
    ->DenseRange(0, 3)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
