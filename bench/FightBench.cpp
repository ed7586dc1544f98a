// The fight under load: a busy endless frame (a dozen enemies about the hero, kunai in the air,
// the swarm out) timed by turns against a bare Box2D step of the same bodies, with the frame's
// heap allocations; and ten minutes of endless plays in which the player keeps killing, to see
// that every template's pool stops growing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BenchRun.h"
#include "PooledTemplates.h"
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
#include "game/combat/Projectiles.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/EnemyActor.h"
#include "game/goals/GoalViewer.h"
#include "game/hero/HealthAndDashes.h"
#include "game/hero/Hero.h"
#include "game/hero/HeroStates.h"
#include "game/persistence/CacheHandler.h"
#include "game/persistence/Cacher.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

double Sum(const std::vector<double>& v) {
    double s = 0;
    for (double x : v) s += x;
    return s;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

engine::Vec2 HeroAt() {
    return Hero::Inst ? Hero::Inst->GetEntity().Position().xy() : engine::Vec2{};
}

bool InPlay() {
    return GameplayManager::Inst && GameplayManager::Inst->GameInProgress;
}

/// Far below every platform: a hero down here fell through a gap.
constexpr float LostBelow = -200;

/// A hero that fell through a gap while the game still counts it as running (it can keep its
/// Running state all the way down, and nothing ends that play) is a play lost: the player
/// gives up on it as the game would. True when it ended one.
bool GiveUpAFallThatNeverEnds() {
    GameplayManager* gm = GameplayManager::Inst;
    if (!gm || !gm->GameInProgress || !Hero::Inst || HeroAt().y > LostBelow) return false;
    gm->EndGame(false);
    return true;
}

/// An enemy proper (fighters, shooters, the spore), not a cage.
bool IsEnemy(const EnemyActor& actor) {
    const engine::Template* kind = actor.GetEntity().SourceTemplate();
    return kind && kind->Path().rfind("Enemy/", 0) == 0;
}

/// The enemies active this frame, read from the scene as the state dump reads them. The list
/// is kept between frames so reading it allocates nothing once it has grown.
struct EnemySight {
    std::vector<EnemyActor*> found;
    std::vector<EnemyActor*> enemies;  // active enemies within reach of the hero

    static constexpr float Reach = 20;  // about the camera's half width

    EnemySight() {
        found.reserve(512);
        enemies.reserve(512);
    }

    void Look(engine::Scene& scene) {
        found.clear();
        enemies.clear();
        const engine::Vec2 hero = HeroAt();
        for (engine::Entity* root : scene.Roots()) root->GetComponentsInChildren(found);
        for (EnemyActor* actor : found) {
            if (!actor->IsActiveAndEnabled() || !IsEnemy(*actor)) continue;
            const engine::Vec2 p = actor->GetEntity().Position().xy();
            if (std::abs(p.x - hero.x) < Reach && std::abs(p.y - hero.y) < Reach)
                enemies.push_back(actor);
        }
    }

    /// The nearest enemy ahead of the hero, if any.
    const EnemyActor* NearestAhead() const {
        const engine::Vec2 hero = HeroAt();
        const EnemyActor* best = nullptr;
        float bestDx = 1e9f;
        for (const EnemyActor* e : enemies) {
            const float dx = e->GetEntity().Position().x - hero.x;
            if (dx > 1.0f && dx < bestDx) {
                bestDx = dx;
                best = e;
            }
        }
        return best;
    }
};

/// A player who keeps killing: whenever the hero is not already dashing, every quarter second
/// a dash (a hold) at the nearest enemy ahead within a dash's reach, else a throw (a tap) at
/// it, through the game's own input as a finger on the screen; with no enemy on the screen, a
/// dash ahead of the hero that carries it on toward them.
struct Striker {
    static constexpr int FirstFinger = 300;  // a finger of its own per gesture, as a script's
    static constexpr long Every = 15;
    static constexpr long HoldFrames = 12;  // past the 9 frames that tell a hold from a tap
    static constexpr long TapFrames = 2;
    static constexpr float DashReach = 8;
    /// The camera runs on while a hold becomes a dash: a dash aims this much short.
    static constexpr float DashLead = 1.5f;
    int finger = FirstFinger;
    long releaseAt = -1;
    engine::Vec2 touch;
    int strikes = 0;

    static bool OnScreen(engine::Vec2 p) {
        return p.x >= 0 && p.y >= 0 && p.x < static_cast<float>(engine::Screen::Width()) &&
               p.y < static_cast<float>(engine::Screen::Height());
    }

    void Frame(long frame, const EnemySight& sight) {
        if (releaseAt == frame) {
            engine::Input::Push(
                engine::InputEvent::TouchAt(finger, engine::TouchPhase::Ended, touch));
            releaseAt = -1;
        }
        Hero* hero = Hero::Inst;
        if (releaseAt >= 0 || frame % Every != 0 || !InPlay() || !hero) return;
        if (hero->CurrentState() == &hero->Dashing) return;
        const engine::Camera* cam = engine::Camera::Main();
        if (!cam) return;
        auto screen = [cam](engine::Vec2 w) { return cam->WorldToScreenPoint({w.x, w.y, 0}).xy(); };
        const engine::Vec2 at = HeroAt();
        const EnemyActor* target = sight.NearestAhead();
        engine::Vec2 aim = target ? target->GetEntity().Position().xy() : engine::Vec2{};
        bool dash = true;
        if (!target || !OnScreen(screen(aim))) {
            aim = {at.x + 6, at.y + 3};
        } else if (aim.x - at.x <= DashReach) {
            aim.x -= DashLead;
        } else {
            dash = false;
        }
        touch = screen(aim);
        if (!OnScreen(touch)) return;
        ++finger;
        engine::Input::Push(engine::InputEvent::TouchAt(finger, engine::TouchPhase::Began, touch));
        releaseAt = frame + (dash ? HoldFrames : TapFrames);
        ++strikes;
    }
};

// ---- the busy frame against bare Box2D ---------------------------------------------------

constexpr int EnemiesWanted = 12;
constexpr int KunaiWanted = 6;
constexpr int FirefliesWanted = 1;
constexpr long SettleFrames = 180;      // start-up and the first play under way
constexpr long WarmUpBusyFrames = 600;  // busy frames before counting: the pool fills
constexpr long MeasuredPairs = 3600;    // a minute of busy frames
constexpr long MaxFrames = 20000;       // gives up if the frame will not stay busy
constexpr long RecopyEvery = 60;
constexpr double BusyFrameGoal = 1.25;

/// Keeps the fight busy about the hero, as a spawner and a thrower would: enemies from the
/// pool's own templates placed ahead of the hero whenever fewer than wanted are about, kunai
/// from the pool thrown at them whenever fewer than wanted fly; enemies this placed that the
/// hero left behind go back to the pool.
struct FightKeeper {
    std::vector<engine::Template*> kinds;
    long placed = 0, thrown = 0, sentBack = 0;
    unsigned next = 0;

    explicit FightKeeper(engine::Scene& scene) {
        for (const char* path :
             {content::FlyingFighter, content::GroundFighter, content::FlyingShooter,
              content::GroundShooter, content::FlyingFighterShield, content::GroundFighterShield,
              content::GroundShooterShield, content::Spore})
            if (engine::Template* t = scene.FindTemplate(path)) kinds.push_back(t);
    }

    /// True when it changed the world (so a bare copy made before is stale).
    bool Keep(EnemySight& sight, engine::Scene& scene) {
        if (!InPlay() || !Cacher::Inst || !Hero::Inst || kinds.empty()) return false;
        bool changed = SendBackLeftBehind(sight);
        const engine::Vec2 hero = HeroAt();
        // A margin over the wanted count, so one kill in the frame still leaves it busy.
        for (int have = static_cast<int>(sight.enemies.size()); have < EnemiesWanted + 3; ++have) {
            const unsigned i = next++;
            const engine::Vec3 at{hero.x + 5.0f + 1.3f * static_cast<float>(i % 10),
                                  hero.y + 2.0f + static_cast<float>(i % 3), 0};
            if (Cacher::Inst->Reuse<EnemyActor>(kinds[i % kinds.size()], at, 0, nullptr)) {
                ++placed;
                changed = true;
            }
        }
        if (changed) sight.Look(scene);
        changed |= Throw(sight);
        return changed;
    }

    /// One kunai from the hero at the nearest enemy ahead, as the hero's throw releases it.
    void ThrowAtNearest(const EnemySight& sight) {
        const EnemyActor* target = sight.NearestAhead();
        Hero* hero = Hero::Inst;
        if (!InPlay() || !target || !hero || !hero->Projectile) return;
        Projectiles* p = Projectiles::Take(hero->Projectile, HeroAt() + engine::Vec2{0, 1});
        if (!p) return;
        p->SetTag("Enemy")->SetSpeed(hero::Throwing::ThrowSpeed)->SetDamage(HeroDamage::Throw);
        p->DisableOffscreen(false)->Throw(target->GetEntity().Position().xy());
        ++thrown;
    }

    bool SendBackLeftBehind(const EnemySight& sight) {
        const engine::Vec2 hero = HeroAt();
        bool changed = false;
        for (EnemyActor* e : sight.found) {
            const engine::Entity& entity = e->GetEntity();
            if (!e->IsActiveAndEnabled() || entity.Parent() || !IsEnemy(*e)) continue;
            const engine::Vec2 p = entity.Position().xy();
            if (p.x < hero.x - 12 || p.y < hero.y - 25) {
                e->Disable();
                ++sentBack;
                changed = true;
            }
        }
        return changed;
    }

    bool Throw(const EnemySight& sight) {
        Hero* hero = Hero::Inst;
        if (!hero->Projectile || sight.enemies.empty()) return false;
        bool changed = false;
        for (int flying = Projectiles::InFlight(); flying < KunaiWanted + 2; ++flying) {
            const EnemyActor* target = sight.enemies[thrown % sight.enemies.size()];
            Projectiles* p = Projectiles::Take(hero->Projectile, HeroAt() + engine::Vec2{0, 1});
            if (!p) break;
            p->SetTag("Enemy")->SetSpeed(hero::Throwing::ThrowSpeed)->SetDamage(HeroDamage::Throw);
            p->DisableOffscreen(false)->Throw(target->GetEntity().Position().xy());
            ++thrown;
            changed = true;
        }
        return changed;
    }
};

/// Every pooled template's instance count, to tell which grew while the frame was measured.
using PoolCounts = std::map<std::string, std::size_t>;

PoolCounts CountPool(engine::Scene& scene) {
    PoolCounts counts;
    std::vector<MonoCache*> caches;
    for (engine::Entity* root : scene.Roots()) root->GetComponentsInChildren(caches, true);
    for (MonoCache* c : caches) {
        engine::Template* tpl = c->GetEntity().SourceTemplate();
        if (const std::vector<MonoCache*>* list = tpl ? Cacher::Inst->InstancesOf(tpl) : nullptr)
            counts[tpl->Path()] = list->size();
    }
    return counts;
}

std::string PoolGrowth(const PoolCounts& before, const PoolCounts& after) {
    std::string grew;
    for (const auto& [path, n] : after) {
        const auto it = before.find(path);
        const std::size_t was = it == before.end() ? 0 : it->second;
        if (n > was) grew += " " + path + " " + std::to_string(was) + "->" + std::to_string(n);
    }
    return grew.empty() ? " none" : grew;
}

/// VELMORA_ALLOC_TRACE=N prints the call stacks of the first N measured game frames that
/// allocate (raw addresses; addr2line names them).
struct AllocTracer {
    long framesLeft = 0;
    AllocTracer() {
        if (const char* n = std::getenv("VELMORA_ALLOC_TRACE")) framesLeft = std::atol(n);
    }
    void Arm() const {
        if (framesLeft > 0) bench::ArmTrace(512);
    }
    void Disarm() const {
        if (framesLeft > 0) bench::DisarmTrace();
    }
    void Report(long frame, std::size_t allocs) {
        if (framesLeft <= 0 || allocs == 0) return;
        --framesLeft;
        char title[64];
        std::snprintf(title, sizeof title, "busy frame %ld", frame);
        bench::PrintTrace(stderr, title);
    }
};

struct BusyTally {
    std::vector<double> game, bare;
    long framesRun = 0, idleFrames = 0;
    std::size_t gameAllocs = 0, keeperAllocs = 0, poolAllocs = 0, endAllocs = 0;
    long poolFrames = 0, lastPoolFrame = 0, endFrames = 0;
    PoolCounts poolAtStart, poolAtEnd;
    long allocFrames = 0, worstAllocFrame = -1;
    std::size_t worstAllocs = 0;
    int minEnemies = 1 << 30, minKunai = 1 << 30, minFlies = 1 << 30;
    double sumEnemies = 0, sumKunai = 0, sumFlies = 0;
    int bodies = 0, awake = 0, contacts = 0, copies = 0;
    long placed = 0, thrown = 0, sentBack = 0, strikes = 0;
    std::uint64_t steps = 0;
    long stepMismatches = 0, oneStepPairs = 0, measured = 0, endlessFalls = 0, endUntimed = 0;
    std::vector<bool> tookOne;  // pairs whose game frame took exactly one physics step

    void Count(int enemies, int kunai, int flies) {
        minEnemies = std::min(minEnemies, enemies);
        minKunai = std::min(minKunai, kunai);
        minFlies = std::min(minFlies, flies);
        sumEnemies += enemies;
        sumKunai += kunai;
        sumFlies += flies;
    }
};

std::size_t PoolInstances() {
    return Cacher::Inst ? Cacher::Inst->InstanceCount() : 0;
}
std::size_t PoolIdle() {
    return Cacher::Inst ? Cacher::Inst->IdleCount() : 0;
}

int Fireflies() {
    const Hero* hero = Hero::Inst;
    return hero && hero->HealthAndDashes ? hero->HealthAndDashes->FireflyCount() : 0;
}

void Recopy(const engine::PhysicsWorld& physics, std::unique_ptr<bench::Box2DCopy>& copy,
            BusyTally& t) {
    copy = std::make_unique<bench::Box2DCopy>(physics.Box2DWorld());
    copy->Step();  // finds every pair from nothing, which the game's world did long ago
    t.bodies = std::max(t.bodies, copy->Bodies());
    t.awake = std::max(t.awake, copy->AwakeBodies());
    t.contacts = std::max(t.contacts, copy->World().GetContactCount());
    ++t.copies;
}

void RunBusy(bench::BenchRun& run, BusyTally& t) {
    engine::Scene& scene = run.GetScene();
    const engine::PhysicsWorld& physics = *scene.GetSystem<engine::PhysicsWorld>();
    EnemySight sight;
    Striker striker;
    FightKeeper keeper(scene);
    std::unique_ptr<bench::Box2DCopy> copy;
    long busy = 0, sinceCopy = RecopyEvery;
    std::uint64_t copiedAt = physics.RepackCount();  // the game's world the copy was taken of
    std::uint64_t steps = 1;  // what the last frame took
    AllocTracer tracer;
    std::size_t idleMost = PoolIdle();
    for (long frame = SettleFrames;
         frame < MaxFrames && static_cast<long>(t.measured) < MeasuredPairs; ++frame) {
        ++t.framesRun;
        // The player's part and the fight's upkeep, not timed.
        bench::BenchRun::StartEndlessPlayWhenWaiting();
        bench::BenchRun::ResumeIfPaused(scene);
        if (GiveUpAFallThatNeverEnds()) ++t.endlessFalls;
        const std::size_t keeperBefore = bench::Allocations();
        sight.Look(scene);
        const bool changed = keeper.Keep(sight, scene);
        striker.Frame(frame, sight);
        const int enemies = static_cast<int>(sight.enemies.size());
        const int kunai = Projectiles::InFlight();
        const int flies = Fireflies();
        const bool isBusy = InPlay() && enemies >= EnemiesWanted && kunai >= KunaiWanted &&
                            flies >= FirefliesWanted;
        if (isBusy && busy == WarmUpBusyFrames) t.poolAtStart = CountPool(scene);
        if (!isBusy || busy++ < WarmUpBusyFrames) {
            run.Step();
            ++t.idleFrames;
            sinceCopy = RecopyEvery;
            continue;
        }
        t.keeperAllocs += bench::Allocations() - keeperBefore;
        // A world built again for a new play is another world: its bodies are not the copy's.
        const bool rebuilt = physics.RepackCount() != copiedAt;
        copiedAt = physics.RepackCount();
        if (changed || rebuilt || ++sinceCopy >= RecopyEvery) {
            Recopy(physics, copy, t);
            sinceCopy = 0;
        }
        t.Count(enemies, kunai, flies);
        const bool gameFirst = t.measured % 2 == 0;
        // The bare world takes the steps the game's frame took (a combo's slow time and the
        // hit pause leave frames with none); going first, it takes the last frame's.
        const std::uint64_t stepsBefore = physics.StepCount();
        auto bare = [&] {
            copy->Place(physics.PlacedThisFrame());
            const std::uint64_t k = gameFirst ? physics.StepCount() - stepsBefore : steps;
            for (std::uint64_t s = 0; s < k; ++s) copy->Step();
        };
        std::size_t allocs = 0;
        // The pool's size is read outside the timed pair: counting it walks every pooled
        // instance, which is the benchmark's bookkeeping and no part of the game's frame.
        const std::size_t poolBefore = PoolInstances();
        auto game = [&] {
            tracer.Arm();
            const std::size_t before = bench::Allocations();
            run.Step();
            allocs = bench::Allocations() - before;
            tracer.Disarm();
        };
        const bench::PairSeconds times = bench::TimeInterleaved(gameFirst, game, bare);
        // The pool making an instance the fight needs more of than ever before (or its idle
        // list growing past its longest) is the pool filling, counted apart.
        const std::size_t idleNow = PoolIdle();
        const bool poolGrew = PoolInstances() > poolBefore || idleNow > idleMost;
        idleMost = std::max(idleMost, idleNow);
        tracer.Report(frame, poolGrew || !InPlay() ? 0 : allocs);
        const std::uint64_t took = physics.StepCount() - stepsBefore;
        // A frame whose step count differs from the last one's is left out of the timing in
        // either order: going first, the bare world could not know it.
        const bool matched = took == steps;
        steps = took;
        // The frame in which the hero fell is the end of the play, no busy fight frame: the
        // death, the score written to disk and the play's close are left out of the timing as
        // they are out of the allocation count below.
        const bool ended = !InPlay();
        if (ended) ++t.endUntimed;
        if (matched && !ended) {
            t.steps += took;
            if (took == 1) ++t.oneStepPairs;
            t.game.push_back(times.Game);
            t.bare.push_back(times.Bare);
            t.tookOne.push_back(took == 1);
        } else if (!matched) {
            ++t.stepMismatches;
        }
        ++t.measured;
        if (poolGrew) {
            t.poolAllocs += allocs;
            ++t.poolFrames;
            t.lastPoolFrame = t.measured;
            continue;
        }
        // The frame the hero fell ends the play: the death reaction and the play's end belong
        // with what happens between plays, counted apart as the endless run counts them.
        if (!InPlay()) {
            t.endAllocs += allocs;
            ++t.endFrames;
            continue;
        }
        t.gameAllocs += allocs;
        if (allocs > 0) ++t.allocFrames;
        if (allocs > t.worstAllocs) {
            t.worstAllocs = allocs;
            t.worstAllocFrame = frame;
        }
    }
    t.poolAtEnd = CountPool(scene);
    t.placed = keeper.placed;
    t.thrown = keeper.thrown;
    t.sentBack = keeper.sentBack;
    t.strikes = striker.strikes;
}

void BM_BusyFightFrameVsBareBox2D(benchmark::State& state) {
    BusyTally t;
    t.game.reserve(MeasuredPairs);
    t.bare.reserve(MeasuredPairs);
    t.tookOne.reserve(MeasuredPairs);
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
        RunBusy(run, t);
        state.SetIterationTime(Sum(t.game) + Sum(t.bare));
    }
    if (t.game.empty()) {
        state.SkipWithError("the fight never got busy");
        return;
    }
    const double n = static_cast<double>(t.game.size());
    const double m = static_cast<double>(t.measured);
    const double game = Sum(t.game) / n, bare = Sum(t.bare) / n, ratio = game / bare;
    double oneGame = 0, oneBare = 0;
    for (std::size_t i = 0; i < t.game.size(); ++i)
        if (t.tookOne[i]) {
            oneGame += t.game[i];
            oneBare += t.bare[i];
        }
    const double oneRatio = oneBare > 0 ? oneGame / oneBare : 0;
    state.counters["game_us"] = game * 1e6;
    state.counters["bare_us"] = bare * 1e6;
    state.counters["game/bare"] = ratio;
    const double allocCounted = static_cast<double>(std::max(1L, t.measured - t.poolFrames));
    state.counters["allocs/frame"] = static_cast<double>(t.gameAllocs) / allocCounted;
    state.counters["enemies_min"] = t.minEnemies;
    state.counters["kunai_min"] = t.minKunai;
    state.counters["flies_min"] = t.minFlies;
    char line[1536];
    std::snprintf(
        line, sizeof line,
        "BusyFightFrame vs BareBox2D (interleaved, %.0f timed busy pairs): game frame %.2f us "
        "(median %.2f), bare steps %.2f us (median %.2f); game/bare %.2f, goal <= %.2f: %s\n"
        "  %.2f physics steps a frame (slow time and hit pauses take fewer); over the %ld "
        "frames of one step each, game/bare %.2f; %ld frames left out of the timing, their "
        "step count not the last frame's, and %ld in which the play ended\n"
        "  per measured frame: active enemies min %d mean %.1f, projectiles in flight min %d "
        "mean %.1f, fireflies min %d mean %.1f (wanted %d / %d / %d)\n"
        "  heap allocations in the measured game frames (%s): %zu in %ld frames, %.4f per "
        "frame (goal 0: %s); worst frame %ld with %zu; besides, the pool growing: %zu in %ld "
        "frames, the last the %ld-th measured; the play's end: %zu in %ld frames\n"
        "  %ld frames run, %ld of them untimed (warm-up, not busy, between plays); the "
        "upkeep placed %ld enemies, threw %ld kunai, sent back %ld; the copied world: up to %d "
        "bodies, %d awake, %d contacts; %d copies",
        n, game * 1e6, Median(t.game) * 1e6, bare * 1e6, Median(t.bare) * 1e6, ratio, BusyFrameGoal,
        ratio <= BusyFrameGoal ? "holds" : "MISSED", static_cast<double>(t.steps) / n,
        t.oneStepPairs, oneRatio, t.stepMismatches, t.endUntimed, t.minEnemies, t.sumEnemies / m, t.minKunai,
        t.sumKunai / m, t.minFlies, t.sumFlies / m, EnemiesWanted, KunaiWanted, FirefliesWanted,
        bench::Complete() ? "the whole malloc family" : "operator new only", t.gameAllocs,
        t.allocFrames, static_cast<double>(t.gameAllocs) / allocCounted,
        t.gameAllocs == 0 ? "holds" : "MISSED", t.worstAllocFrame, t.worstAllocs, t.poolAllocs,
        t.poolFrames, t.lastPoolFrame, t.endAllocs, t.endFrames, t.framesRun, t.idleFrames, t.placed, t.thrown, t.sentBack,
        t.bodies, t.awake, t.contacts, t.copies);
    bench::WholeRunReport::Add(line);
    bench::WholeRunReport::Add("  pooled instances made while measured:" +
                               PoolGrowth(t.poolAtStart, t.poolAtEnd));
}
BENCHMARK(BM_BusyFightFrameVsBareBox2D)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---- ten minutes of killing: the pool's peak per template ----------------------------------

constexpr long KillingFrames = 36000;  // ten minutes at 60 frames a second
constexpr long FramesPerMinute = 3600;
constexpr int Minutes = static_cast<int>(KillingFrames / FramesPerMinute);
constexpr long LookForTemplatesEvery = 60;
constexpr long ThrowEvery = 20;  // the hero's own five kunai are spent in a few taps

/// Every template the pool holds instances of, with its peak instance count so far and that
/// peak at each minute's end.
struct TemplatePeaks {
    struct Row {
        engine::Template* Tpl = nullptr;
        std::size_t Peak = 0;
        std::vector<std::size_t> AtMinute;
    };
    std::vector<Row> rows;
    std::vector<MonoCache*> caches;

    TemplatePeaks() { caches.reserve(2048); }

    /// Finds templates first pooled since the last look, from the pooled instances in the scene
    /// (idle ones hang under the pool, active ones wherever play put them).
    void Discover(engine::Scene& scene) {
        bench::FindNewPooledTemplates(scene, caches, rows, [](engine::Template* tpl) {
            return Row{tpl, 0, std::vector<std::size_t>(static_cast<std::size_t>(Minutes), 0)};
        });
    }

    void Frame(long frame) {
        for (Row& r : rows) {
            const std::vector<MonoCache*>* list = Cacher::Inst->InstancesOf(r.Tpl);
            r.Peak = std::max(r.Peak, list ? list->size() : 0);
            if (frame % FramesPerMinute == 0)
                r.AtMinute[static_cast<std::size_t>(frame / FramesPerMinute - 1)] = r.Peak;
        }
    }

    /// Still growing in the last five minutes: the peak at the end beyond the peak at minute 5.
    static bool StillGrowing(const Row& r) {
        return r.AtMinute.back() > r.AtMinute[static_cast<std::size_t>(Minutes / 2 - 1)];
    }
};

/// Hits and kills over every play: the game counts them per play and starts again at each.
struct KillTally {
    int hits = 0, kills = 0, lastHits = 0, lastKills = 0;
    void Frame() {
        const goals::GoalViewer* viewer = goals::GoalViewer::Inst;
        if (!viewer) return;
        const goals::PlayStats& now = viewer->Stats();
        hits += now.Hits >= lastHits ? now.Hits - lastHits : now.Hits;
        kills += now.Kills >= lastKills ? now.Kills - lastKills : now.Kills;
        lastHits = now.Hits;
        lastKills = now.Kills;
    }
};

void BM_FightPoolPeaks10Min(benchmark::State& state) {
    for (auto _ : state) {
        bench::BenchRun run;
        const std::string frames = std::to_string(KillingFrames + 1);
        if (std::string err = run.Start({"--headless", "--mute", "--frames", frames, "--size",
                                         "1600x900", "--start", "infinity", "--seed", "1"});
            !err.empty()) {
            state.SkipWithError(err.c_str());
            return;
        }
        engine::Scene& scene = run.GetScene();
        EnemySight sight;
        Striker striker;
        TemplatePeaks peaks;
        KillTally tally;
        FightKeeper thrower(scene);
        int plays = 1, endlessFalls = 0, pausesLifted = 0;
        const Clock::time_point start = Clock::now();
        for (long frame = 1; frame <= KillingFrames; ++frame) {
            sight.Look(scene);
            striker.Frame(frame, sight);
            if (frame % ThrowEvery == 0) thrower.ThrowAtNearest(sight);
            if (bench::BenchRun::ResumeIfPaused(scene)) ++pausesLifted;
            run.Step();
            if (bench::BenchRun::StartEndlessPlayWhenWaiting()) ++plays;
            if (GiveUpAFallThatNeverEnds()) ++endlessFalls;
            if (frame % LookForTemplatesEvery == 0 && Cacher::Inst) peaks.Discover(scene);
            if (Cacher::Inst) peaks.Frame(frame);
            tally.Frame();
        }
        state.SetIterationTime(Seconds(Clock::now() - start));
        const int kills = tally.kills, hits = tally.hits;
        std::sort(peaks.rows.begin(), peaks.rows.end(),
                  [](const TemplatePeaks::Row& a, const TemplatePeaks::Row& b) {
                      return a.Tpl->Path() < b.Tpl->Path();
                  });
        int growing = 0;
        std::string table = "  template: peak instances at the end of minutes 1..10\n";
        for (const TemplatePeaks::Row& r : peaks.rows) {
            const bool grows = TemplatePeaks::StillGrowing(r);
            growing += grows ? 1 : 0;
            char name[96];
            std::snprintf(name, sizeof name, "    %-34s", r.Tpl->Path().c_str());
            table += name;
            for (std::size_t n : r.AtMinute) {
                char cell[16];
                std::snprintf(cell, sizeof cell, " %4zu", n);
                table += cell;
            }
            table += grows ? "   STILL GROWING after minute 5\n" : "\n";
        }
        state.counters["kills"] = kills;
        state.counters["plays"] = plays;
        state.counters["templates"] = static_cast<double>(peaks.rows.size());
        state.counters["growing"] = growing;
        char line[512];
        std::snprintf(line, sizeof line,
                      "FightPoolPeaks10Min: %ld frames, %d plays, %d strikes at enemies, %ld kunai "
                      "thrown at them, %d pauses pressed by a strike and lifted, %d hits "
                      "and %d kills; %d plays given up, the hero fallen through a gap and still "
                      "running; %zu pooled templates, %d still growing in the last 5 "
                      "minutes (goal 0: %s)",
                      KillingFrames, plays, striker.strikes, thrower.thrown, pausesLifted, hits, kills,
                      endlessFalls, peaks.rows.size(), growing, growing == 0 ? "holds" : "MISSED");
        bench::WholeRunReport::Add(line);
        if (!table.empty() && table.back() == '\n') table.pop_back();
        bench::WholeRunReport::Add(table);
    }
}
BENCHMARK(BM_FightPoolPeaks10Min)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
