// Every buff at once in a busy endless frame: the flyer, piercer, spray and a projectile buff
// running (and the shadow clone when the game has its template), each taken again from the pool
// as soon as it ends, with the pickups of the setups and combos bobbing on their authored loops.
// Reports the heap allocations per frame beside their goal of 0.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BenchRun.h"
#include "content/PowerupContent.h"
#include "content/ProjectileContent.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "game/core/GameplayManager.h"
#include "game/hero/HealthAndDashes.h"
#include "game/hero/Hero.h"
#include "game/persistence/Cacher.h"
#include "game/powerups/Powerup.h"
#include "game/powerups/PowerupHandler.h"

namespace {

bool Playing() {
    const GameplayManager* gm = GameplayManager::Inst;
    return gm && gm->GameInProgress && !gm->PrepPhase;
}

struct Buff {
    const char* Path;
    const char* Type;
};
constexpr Buff Buffs[] = {
    {content::FlyerPowerupPath, "flyer"}, {content::PiercerPowerupPath, "piercer"},
    {content::SprayPowerupPath, "spray"}, {content::NeedlePowerupPath, "projectile"},
    {content::ClonePowerupPath, "clone"},
};

/// Takes again, on the hero, every buff that is not running; the hero is kept alive and busy
/// (a dash now and then, a throw five times a second with the spray's endless kunai).
void KeepEveryBuffRunning(engine::Scene& scene, long frame) {
    Hero* hero = Hero::Inst;
    if (!hero || !Playing() || !Cacher::Inst || !PowerupHandler::Inst) return;
    if (hero->HealthAndDashes->FireflyCount() < 2) hero->HealthAndDashes->Replenish(3);
    const engine::Vec2 at = hero->BodyPosition();
    for (const Buff& buff : Buffs) {
        if (PowerupHandler::Inst->Find(buff.Type)) continue;
        engine::Template* tpl = scene.FindTemplate(buff.Path);
        if (!tpl || !tpl->Inspect<Powerup>()->IsAvailable()) continue;
        Cacher::Inst->Reuse<Powerup>(tpl, engine::Vec3{at.x, at.y, 0}, 0, nullptr);
    }
    if (frame % 90 == 0) hero->DashEvent(at + engine::Vec2{10, 3});
    if (frame % 12 == 6) hero->ThrowEvent(at + engine::Vec2{18, 4});
}

void BM_EveryBuffAtOnceFrame(benchmark::State& state) {
    bench::BenchRun run;
    if (std::string e = run.Start({"--headless", "--mute", "--frames", "100000000", "--start",
                                   "infinity", "--skills", "all", "--seed", "7"});
        !e.empty()) {
        state.SkipWithError(e.c_str());
        return;
    }
    engine::Scene& scene = run.GetScene();
    long frame = 0;
    // Warm-up: the play starts, every buff comes and goes a few times, the pool fills.
    for (; frame < 60 * 60; ++frame) {
        if (!Playing()) bench::BenchRun::StartEndlessPlayWhenWaiting();
        KeepEveryBuffRunning(scene, frame);
        run.Step();
    }
    std::size_t frames = 0, allocations = 0, buffFrames = 0, playFrames = 0, playAllocations = 0;
    const bool trace = std::getenv("VELMORA_TRACE_ALLOCS") != nullptr;
    if (trace) bench::ArmTrace(300);
    for (auto _ : state) {
        if (!Playing()) bench::BenchRun::StartEndlessPlayWhenWaiting();
        KeepEveryBuffRunning(scene, frame++);
        const bool wasPlaying = Playing();
        const std::size_t before = bench::ThreadAllocations();
        run.Step();
        const std::size_t made = bench::ThreadAllocations() - before;
        allocations += made;
        ++frames;
        // A play that ends and the next one's start (its goal, its analytics line) are not
        // the frames of play measured here.
        if (wasPlaying && Playing()) {
            ++playFrames;
            playAllocations += made;
        }
        if (PowerupHandler::Inst && PowerupHandler::Inst->Running().size() >= 4) ++buffFrames;
    }
    if (trace) {
        bench::DisarmTrace();
        bench::PrintTrace(stderr, "every buff at once");
    }
    const double perFrame = frames ? static_cast<double>(allocations) / frames : 0;
    const double perPlayFrame = playFrames ? static_cast<double>(playAllocations) / playFrames : 0;
    state.counters["allocs/frame"] = perFrame;
    state.counters["allocs/playFrame"] = perPlayFrame;
    state.counters["framesWithEveryBuff"] = frames ? static_cast<double>(buffFrames) / frames : 0;
    for (const char* path : {content::NeedlePath, content::BombPath, content::GhostPath})
        if (const auto* made = Cacher::Inst->InstancesOf(scene.FindTemplate(path)))
            std::printf("%s: %zu made\n", path, made->size());
    const bool clone = scene.FindTemplate(content::ShadowClonePath) != nullptr;
    std::printf(
        "every buff at once%s: %.3f heap allocations per frame of play (goal 0) over %zu "
        "frames, %.3f over all %zu with the plays' ends and starts; %.0f%% of them with four "
        "or more buffs running\n",
        clone ? " and the clone out" : " (no shadow clone template in this build)", perPlayFrame,
        playFrames, perFrame, frames, frames ? 100.0 * buffFrames / frames : 0.0);
}

}  // namespace

BENCHMARK(BM_EveryBuffAtOnceFrame)->Iterations(3600)->Unit(benchmark::kMicrosecond);
