// Steady-state costs of the framework's hot paths: handing out an idle pooled instance,
// raising an event, resuming a routine. Each reports allocations per iteration (should be 0).
#include <benchmark/benchmark.h>

#include "AllocCounter.h"
#include "engine/core/Event.h"
#include "engine/core/Scene.h"
#include "game/persistence/Cacher.h"

namespace {

struct Spark : MonoCache {};

void ReportAllocs(benchmark::State& state, std::size_t before) {
    state.counters["allocs/iter"] =
        benchmark::Counter(static_cast<double>(bench::Allocations() - before) /
                           static_cast<double>(state.iterations()));
}

void BM_PoolHandOutIdle(benchmark::State& state) {
    engine::Scene scene;
    auto* p = scene.CreateEntity("Cacher", nullptr, false);
    p->AddComponent<Cacher>();
    p->SetActive(true);
    auto* tpl =
        scene.RegisterTemplate("Spark", [](engine::Entity& r) { MonoCache::AddTo<Spark>(r); });
    // Warm up: one instance, given back and idle.
    Cacher::Inst->Reuse<Spark>(tpl, nullptr)->Disable();
    scene.Frame(1.0 / 60);
    std::size_t before = bench::Allocations();
    for (auto _ : state) {
        Spark* s = Cacher::Inst->Reuse<Spark>(tpl, {1, 1, 0}, 0, nullptr);
        benchmark::DoNotOptimize(s);
        state.PauseTiming();
        s->Disable();
        Cacher::Inst->Update();  // the pool's frame step makes it idle again
        state.ResumeTiming();
    }
    ReportAllocs(state, before);
}
BENCHMARK(BM_PoolHandOutIdle);

void BM_EventRaise(benchmark::State& state) {
    engine::Event<int> ev;
    int sum = 0;
    for (int i = 0; i < 8; ++i) ev.Subscribe([&sum](int v) { sum += v; });
    std::size_t before = bench::Allocations();
    for (auto _ : state) ev.Raise(1);
    benchmark::DoNotOptimize(sum);
    ReportAllocs(state, before);
}
BENCHMARK(BM_EventRaise);

/// An actor that listens while it swings and lets go after: a scoped subscription made and
/// dropped again, as an enemy's slash does on every swing. Must not allocate once warm.
void BM_EventSubscribeAgain(benchmark::State& state) {
    engine::Event<int> ev;
    int sum = 0;
    for (int i = 0; i < 4; ++i) ev.Subscribe([&sum](int v) { sum += v; });
    { engine::Subscription warm = ev.SubscribeScoped([&sum](int v) { sum -= v; }); }
    std::size_t before = bench::Allocations();
    for (auto _ : state) {
        engine::Subscription swing = ev.SubscribeScoped([&sum](int v) { sum -= v; });
        ev.Raise(1);
    }
    benchmark::DoNotOptimize(sum);
    ReportAllocs(state, before);
}
BENCHMARK(BM_EventSubscribeAgain);

struct Ticker : engine::Component {
    int ticks = 0;
    engine::Routine Loop() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
};

void BM_RoutineResume(benchmark::State& state) {
    engine::Scene scene;
    auto* t = scene.CreateEntity("t")->AddComponent<Ticker>();
    for (int i = 0; i < 64; ++i) t->StartRoutine(t->Loop());
    scene.Frame(1.0 / 60);
    std::size_t before = bench::Allocations();
    for (auto _ : state) scene.Frame(1.0 / 60);  // 64 resumes per frame
    ReportAllocs(state, before);
    state.counters["resumes/iter"] = 64;
}
BENCHMARK(BM_RoutineResume);

}  // namespace
