// The moves under load: a busy endless frame in which the player keeps spending whole dash chains
// and finishing them with a tornado or a dive, dodging in between, with the shadow clone out and
// echoing every blow and enemies kept about the hero; timed by turns against a bare Box2D step of
// the same bodies, with the frame's heap allocations (the whirlwind, the dive's rings, the
// clone's history and the dodge's fades are all made before play, so the goal is none).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BenchRun.h"
#include "InterleavedPair.h"
#include "Box2DCopy.h"
#include "WholeRunReport.h"
#include "content/EnemyContent.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/combat/ShadowClone.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/EnemyActor.h"
#include "game/hero/HealthAndDashes.h"
#include "game/hero/Hero.h"
#include "game/persistence/Cacher.h"

namespace {

using engine::Vec2;

double Sum(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return s;
}

bool InPlay() {
    return GameplayManager::Inst && GameplayManager::Inst->GameInProgress;
}

Vec2 HeroAt() {
    return Hero::Inst ? Hero::Inst->BodyPosition() : Vec2{};
}

/// A player who finishes every dash chain: holds up and ahead until no dash is left, then a
/// swipe up (the tornado) or down (the dive) by turns, then a dodge each way in the air. Every
/// gesture is a finger of its own on the screen, through the game's touch input.
struct Finisher {
    static constexpr long Cycle = 150;
    static constexpr long HoldEvery = 14;
    static constexpr long HoldFrames = 12;  // past the 9 frames that tell a hold from a tap
    static constexpr long FinishAt = 80;
    static constexpr long DodgesAt[] = {100, 118};
    static constexpr float Flick = 200;  // pixels: well past the flick distance at 900 high

    struct Touch {
        int Finger = 0;
        long Frame = 0;
        engine::TouchPhase Phase = engine::TouchPhase::Began;
        Vec2 At;
    };
    std::vector<Touch> due;  // reserved: queuing a gesture allocates nothing
    int finger = 700;
    long cycles = 0, tornadoes = 0, dives = 0, dodges = 0;

    Finisher() { due.reserve(64); }

    static Vec2 Screen(Vec2 world) {
        const engine::Camera* cam = engine::Camera::Main();
        return cam ? cam->WorldToScreenPoint({world.x, world.y, 0}).xy() : Vec2{};
    }
    static Vec2 Middle() {
        return {static_cast<float>(engine::Screen::Width()) / 2,
                static_cast<float>(engine::Screen::Height()) / 2};
    }
    void Hold(long now, Vec2 world) {
        const Vec2 at = Screen(world);
        ++finger;
        due.push_back({finger, now, engine::TouchPhase::Began, at});
        due.push_back({finger, now + HoldFrames, engine::TouchPhase::Ended, at});
    }
    void Swipe(long now, Vec2 by) {
        const Vec2 from = Middle();
        ++finger;
        due.push_back({finger, now, engine::TouchPhase::Began, from});
        for (int k = 1; k <= 4; ++k)
            due.push_back({finger, now + k, engine::TouchPhase::Moved, from + by * (k / 4.0f)});
        due.push_back({finger, now + 5, engine::TouchPhase::Ended, from + by});
    }

    void Frame(long frame) {
        Plan(frame);
        for (const Touch& t : due)
            if (t.Frame == frame)
                engine::Input::Push(engine::InputEvent::TouchAt(t.Finger, t.Phase, t.At));
        due.erase(std::remove_if(due.begin(), due.end(),
                                 [frame](const Touch& t) { return t.Frame <= frame; }),
                  due.end());
    }

    void Plan(long frame) {
        const Hero* hero = Hero::Inst;
        if (!InPlay() || !hero || !hero->HealthAndDashes) return;
        const long at = frame % Cycle;
        if (at < FinishAt && at % HoldEvery == 0 && hero->HealthAndDashes->CanDash()) {
            Hold(frame, HeroAt() + Vec2{6, at == 0 ? 6.0f : 3.0f});
        } else if (at == FinishAt) {
            const bool up = (cycles++ % 2) == 0;
            Swipe(frame, {0, up ? Flick : -Flick});
            (up ? tornadoes : dives) += 1;
        } else if (at == DodgesAt[0] || at == DodgesAt[1]) {
            Swipe(frame, {at == DodgesAt[0] ? Flick : -Flick, 0});
            ++dodges;
        }
    }
};

/// Keeps enemies about the hero for the moves to strike, from the pool's own templates, and
/// gives back those left behind; keeps the clone out, as its buff would.
struct Upkeep {
    static constexpr int Wanted = 8;
    std::vector<engine::Template*> kinds;
    std::vector<EnemyActor*> found, near;
    unsigned next = 0;
    long placed = 0, clones = 0;

    explicit Upkeep(engine::Scene& scene) {
        for (const char* path : {content::FlyingShooter, content::FlyingFighter,
                                 content::GroundFighter, content::GroundShooter})
            if (engine::Template* t = scene.FindTemplate(path)) kinds.push_back(t);
        found.reserve(512);
        near.reserve(512);
    }

    static bool IsEnemy(const EnemyActor& a) {
        const engine::Template* kind = a.GetEntity().SourceTemplate();
        return kind && kind->Path().rfind("Enemy/", 0) == 0;
    }

    /// True when it changed the world (a bare copy made before is then stale).
    bool Keep(engine::Scene& scene) {
        if (!InPlay() || !Cacher::Inst || kinds.empty()) return false;
        bool changed = false;
        if (!ShadowClone::Active()) {
            if (Cacher::Inst->Reuse<ShadowClone>(scene.FindTemplate(ShadowClone::TypeName)))
                ++clones;
            changed = true;
        }
        found.clear();
        near.clear();
        for (engine::Entity* root : scene.Roots()) root->GetComponentsInChildren(found);
        const Vec2 hero = HeroAt();
        for (EnemyActor* e : found) {
            if (!e->IsActiveAndEnabled() || !IsEnemy(*e)) continue;
            const Vec2 p = e->GetEntity().Position().xy();
            if (!e->GetEntity().Parent() && (p.x < hero.x - 15 || p.y < hero.y - 30)) {
                e->GetEntity().SetActive(false);
                changed = true;
            } else if (std::abs(p.x - hero.x) < 25) {
                near.push_back(e);
            }
        }
        for (int have = static_cast<int>(near.size()); have < Wanted; ++have) {
            const unsigned i = next++;
            const engine::Vec3 at{hero.x + 6.0f + 1.7f * static_cast<float>(i % 6),
                                  std::max(hero.y, 0.0f) + static_cast<float>(i % 4), 0};
            if (Cacher::Inst->Reuse<EnemyActor>(kinds[i % kinds.size()], at, 0, nullptr)) {
                ++placed;
                changed = true;
            }
        }
        return changed;
    }
};

constexpr long SettleFrames = 180;
constexpr long WarmUpFrames = 1800;  // in play, before counting: the pool fills
constexpr long MeasuredPairs = 3600;
constexpr long MaxFrames = 20000;
constexpr long RecopyEvery = 60;
constexpr double FrameGoal = 1.25;

struct Tally {
    std::vector<double> game, bare;
    long measured = 0, poolFrames = 0, allocFrames = 0, worstFrame = -1, mismatches = 0,
         endUntimed = 0;
    long endFrames = 0, plays = 1, moveFrames = 0;
    std::size_t allocs = 0, poolAllocs = 0, upkeepAllocs = 0, endAllocs = 0, worst = 0;
    int bodies = 0;
};

std::size_t PoolInstances() {
    return Cacher::Inst ? Cacher::Inst->InstanceCount() : 0;
}
std::size_t PoolIdle() {
    return Cacher::Inst ? Cacher::Inst->IdleCount() : 0;
}

bool InAMove() {
    const Hero* hero = Hero::Inst;
    if (!hero) return false;
    const HeroState* s = hero->CurrentState();
    return s == &hero->Dodging || s == &hero->TornadoSlashing || s == &hero->Diving ||
           s == &hero->DivingWait;
}

void RunMoves(bench::BenchRun& run, Tally& t, Finisher& player, Upkeep& upkeep) {
    engine::Scene& scene = run.GetScene();
    const engine::PhysicsWorld& physics = *scene.GetSystem<engine::PhysicsWorld>();
    std::unique_ptr<bench::Box2DCopy> copy;
    long inPlay = 0, sinceCopy = RecopyEvery;
    std::uint64_t copiedAt = physics.RepackCount();  // the game's world the copy was taken of
    std::uint64_t steps = 1;
    std::size_t idleMost = PoolIdle();
    const bool tracing = std::getenv("VELMORA_ALLOC_TRACE") != nullptr;
    for (long frame = SettleFrames; frame < MaxFrames && t.measured < MeasuredPairs; ++frame) {
        if (bench::BenchRun::StartEndlessPlayWhenWaiting()) ++t.plays;
        bench::BenchRun::ResumeIfPaused(scene);
        if (InPlay() && HeroAt().y < -200) GameplayManager::Inst->EndGame(false);
        const std::size_t upkeepBefore = bench::Allocations();
        const bool changed = upkeep.Keep(scene);
        player.Frame(frame);
        if (!InPlay() || inPlay++ < WarmUpFrames) {
            run.Step();
            sinceCopy = RecopyEvery;
            continue;
        }
        t.upkeepAllocs += bench::Allocations() - upkeepBefore;
        // A world built again for a new play is another world: its bodies are not the copy's.
        const bool rebuilt = physics.RepackCount() != copiedAt;
        copiedAt = physics.RepackCount();
        if (changed || rebuilt || !copy || ++sinceCopy >= RecopyEvery) {
            copy = std::make_unique<bench::Box2DCopy>(physics.Box2DWorld());
            copy->Step();
            t.bodies = std::max(t.bodies, copy->Bodies());
            sinceCopy = 0;
        }
        const bool gameFirst = t.measured % 2 == 0;
        const std::uint64_t stepsBefore = physics.StepCount();
        std::size_t allocs = 0;
        // The pool's size is read outside the timed pair: counting it walks every pooled
        // instance, which is the benchmark's bookkeeping and no part of the game's frame.
        const std::size_t poolBefore = PoolInstances();
        auto game = [&] {
            if (tracing) bench::ArmTrace(512);
            const std::size_t before = bench::Allocations();
            run.Step();
            allocs = bench::Allocations() - before;
            if (tracing) bench::DisarmTrace();
        };
        auto bare = [&] {
            copy->Place(physics.PlacedThisFrame());
            const std::uint64_t k = gameFirst ? physics.StepCount() - stepsBefore : steps;
            for (std::uint64_t s = 0; s < k; ++s) copy->Step();
        };
        const bench::PairSeconds times = bench::TimeInterleaved(gameFirst, game, bare);
        const bool poolGrew = PoolInstances() > poolBefore || PoolIdle() > idleMost;
        idleMost = std::max(idleMost, PoolIdle());
        // VELMORA_ALLOC_TRACE=1 prints the call stacks of the counted frames that allocate
        // (raw addresses; addr2line names them).
        if (tracing && allocs > 0 && InPlay() && !poolGrew) bench::PrintTrace(stderr, "moves frame");
        const std::uint64_t took = physics.StepCount() - stepsBefore;
        // The frame in which the hero fell is the end of the play, not a frame of moves: it
        // is left out of the timing as it is out of the allocation count below.
        if (!InPlay()) {
            ++t.endUntimed;
        } else if (took == steps) {
            t.game.push_back(times.Game);
            t.bare.push_back(times.Bare);
        } else {
            ++t.mismatches;
        }
        steps = took;
        ++t.measured;
        if (InAMove()) ++t.moveFrames;
        if (poolGrew) {
            t.poolAllocs += allocs;
            ++t.poolFrames;
        } else if (!InPlay()) {
            t.endAllocs += allocs;
            ++t.endFrames;
        } else {
            t.allocs += allocs;
            if (allocs > 0) ++t.allocFrames;
            if (allocs > t.worst) {
                t.worst = allocs;
                t.worstFrame = frame;
            }
        }
    }
}

void BM_MovesFrameVsBareBox2D(benchmark::State& state) {
    Tally t;
    t.game.reserve(MeasuredPairs);
    t.bare.reserve(MeasuredPairs);
    long tornadoes = 0, dives = 0, dodges = 0, placed = 0, clones = 0;
    std::string pooled;  // the moves' own kinds: how many the pool holds at the end
    for (auto _ : state) {
        bench::BenchRun run;
        const std::string frames = std::to_string(MaxFrames + 1);
        if (std::string err =
                run.Start({"--headless", "--mute", "--frames", frames, "--size", "1600x900",
                           "--start", "infinity", "--skills", "all", "--seed", "1"});
            !err.empty()) {
            state.SkipWithError(err.c_str());
            return;
        }
        for (long f = 0; f < SettleFrames; ++f) run.Step();
        Finisher player;
        Upkeep upkeep(run.GetScene());
        RunMoves(run, t, player, upkeep);
        tornadoes = player.tornadoes;
        dives = player.dives;
        dodges = player.dodges;
        placed = upkeep.placed;
        clones = upkeep.clones;
        for (const char* kind : {"Tornado", "ShadowClone", "BombBlaster"}) {
            const std::vector<MonoCache*>* list =
                Cacher::Inst ? Cacher::Inst->InstancesOf(run.GetScene().FindTemplate(kind))
                             : nullptr;
            pooled += std::string(" ") + kind + " " + std::to_string(list ? list->size() : 0);
        }
        state.SetIterationTime(Sum(t.game) + Sum(t.bare));
    }
    if (t.game.empty()) {
        state.SkipWithError("the play never got under way");
        return;
    }
    const double n = static_cast<double>(t.game.size());
    const double game = Sum(t.game) / n, bare = Sum(t.bare) / n, ratio = game / bare;
    const double counted =
        static_cast<double>(std::max(1L, t.measured - t.poolFrames - t.endFrames));
    const double perFrame = static_cast<double>(t.allocs) / counted;
    state.counters["game_us"] = game * 1e6;
    state.counters["bare_us"] = bare * 1e6;
    state.counters["game/bare"] = ratio;
    state.counters["allocs/frame"] = perFrame;
    char line[1024];
    std::snprintf(
        line, sizeof line,
        "MovesFrame vs BareBox2D (interleaved, %.0f timed pairs): game frame %.2f us, bare steps "
        "%.2f us; game/bare %.2f, goal <= %.2f: %s\n"
        "  heap allocations in the measured game frames (%s): %zu in %ld frames, %.4f per frame "
        "(goal 0: %s); worst frame %ld with %zu; besides, the pool growing: %zu in %ld frames; "
        "plays ending: %zu in %ld frames; the upkeep: %zu\n"
        "  %ld of %ld measured frames in a move; %ld tornadoes, %ld dives, %ld dodges asked for; "
        "%ld enemies placed, %ld clones taken, %d plays; up to %d bodies; %ld frames left out "
        "of the timing (their step count not the last frame's) and %ld in which the play ended",
        n, game * 1e6, bare * 1e6, ratio, FrameGoal, ratio <= FrameGoal ? "holds" : "MISSED",
        bench::Complete() ? "the whole malloc family" : "operator new only", t.allocs,
        t.allocFrames, perFrame, t.allocs == 0 ? "holds" : "MISSED", t.worstFrame, t.worst,
        t.poolAllocs, t.poolFrames, t.endAllocs, t.endFrames, t.upkeepAllocs, t.moveFrames,
        t.measured, tornadoes, dives, dodges, placed, clones, static_cast<int>(t.plays), t.bodies,
        t.mismatches, t.endUntimed);
    bench::WholeRunReport::Add(line);
    bench::WholeRunReport::Add(
        "  the moves' pooled kinds at the end (made before play: Tornado 1, "
        "ShadowClone 1, BombBlaster 6):" +
        pooled);
}
BENCHMARK(BM_MovesFrameVsBareBox2D)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
