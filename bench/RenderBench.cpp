// Drawing the real game scene into a 1600 x 900 off-screen surface with SDL's software renderer,
// next to a bare baseline: the very SDL calls the game's world canvas makes for that frame
// (recorded from its own planning: same textures, boxes and kind of copy), replayed without the
// game's culling, sorting, transforms and texture look-ups. Game and bare frames alternate in one
// loop; their ratio is the overhead of the game's drawing code.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "AllocCounter.h"
#include "BenchRun.h"
#include "WholeRunReport.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SdlDraw2D.h"
#include "engine/render/SdlWorldCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSizes.h"
#include "engine/render/SpriteTextures.h"
#include "engine/render/TextCache.h"
#include "engine/render/WorldCanvas.h"
#include "engine/ui/UiSystem.h"
#include "game/core/GameplayManager.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Width = 1600;
constexpr int Height = 900;
constexpr int SettleFrames = 180;    // about 3 s of play after the endless run has begun
constexpr int MaxStartFrames = 600;  // the start-up settles in 1.5 s; 10 s means it never will
// The game's world draw may cost at most this much more than the bare calls it makes: culling,
// sorting and placing a few dozen renderers is microseconds against milliseconds of pixels.
constexpr double MaxGameOverBare = 1.25;

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

/// A software renderer drawing into a surface of its own, with the game's drawing pieces on it.
struct OffscreenSurface {
    SDL_Surface* pixels = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<engine::SpriteTextures> textures;
    std::unique_ptr<engine::TextCache> text;
    std::unique_ptr<engine::SdlWorldCanvas> world;
    std::unique_ptr<engine::SdlDraw2D> draw;

    OffscreenSurface() {
        pixels = SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (pixels) sdl = SDL_CreateSoftwareRenderer(pixels);
        if (!sdl) return;
        textures = std::make_unique<engine::SpriteTextures>(sdl);
        text = std::make_unique<engine::TextCache>(sdl);
        world = std::make_unique<engine::SdlWorldCanvas>(sdl, *textures);
        draw = std::make_unique<engine::SdlDraw2D>(sdl, *textures, *text);
    }
    ~OffscreenSurface() {
        // Textures belong to the SDL renderer: they go while it still exists.
        draw.reset();
        world.reset();
        text.reset();
        textures.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (pixels) SDL_FreeSurface(pixels);
    }
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    bool Ready() const { return sdl != nullptr; }

    void Clear(engine::Color color) {
        const SDL_Color c = engine::SdlWorldCanvas::ToSdl(color);
        SDL_RenderSetClipRect(sdl, nullptr);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, c.r, c.g, c.b, 255);
        SDL_RenderClear(sdl);
    }
};

/// The game, started into an endless play that has been running for a few seconds.
struct GameStage {
    bench::BenchRun run;
    engine::Renderer* renderer = nullptr;
    engine::UiSystem* ui = nullptr;
    const engine::Camera* camera = nullptr;

    std::string Settle() {
        const std::string script = run.WriteFile(
            "input.txt", bench::BenchRun::HoldAheadScript(150, MaxStartFrames + SettleFrames));
        if (std::string err = run.Start({"--headless", "--mute", "--frames", "100000", "--size",
                                         "1600x900", "--start", "infinity", "--input", script});
            !err.empty())
            return err;
        auto inPlay = [] { return GameplayManager::Inst && GameplayManager::Inst->GameInProgress; };
        int frames = 0;
        for (; frames < MaxStartFrames && !inPlay(); ++frames) run.Step();
        if (frames == MaxStartFrames) return "the endless play never began";
        for (int i = 0; i < SettleFrames; ++i) run.Step();
        renderer = run.GetScene().GetSystem<engine::Renderer>();
        ui = run.GetScene().GetSystem<engine::UiSystem>();
        camera = engine::Camera::Main();
        if (!renderer || !camera) return "the game scene has no renderer or no main camera";
        return {};
    }

    /// Every picture the scene draws, rasterised on the surface as the game's renderer does at
    /// load.
    void Prepare(OffscreenSurface& s) {
        const float ppu = engine::SdlWorldCanvas::PixelsPerUnitFor(*camera, Height);
        const std::vector<engine::SpriteSize> sizes =
            engine::SpriteSizes::InScene(run.GetScene(), ppu);
        s.textures->Prepare(sizes, ppu);
        s.textures->FinishBackground();  // nothing arrives while frames are timed
    }

    /// The world as the game's renderer draws it: cleared, culled, sorted, drawn.
    void DrawWorld(OffscreenSurface& s) {
        s.Clear(camera->BackgroundColor);
        s.world->Begin(*camera, Width, Height);
        renderer->DrawWorld(run.GetScene(), *s.world, camera);
    }
    /// A whole frame: the world, then the interface over it.
    void DrawFrame(OffscreenSurface& s) {
        DrawWorld(s);
        s.draw->Begin(Width, Height, s.world->PixelsPerUnit());
        if (ui) ui->DrawOverlay(*s.draw);
        SDL_RenderSetClipRect(s.sdl, nullptr);
    }

    /// Sprite renderers the camera sees this frame (what the game draws as sprites).
    int VisibleSprites() {
        const engine::WorldRect view = camera->VisibleRect();
        int n = 0;
        for (const engine::RendererComponent* r : engine::RendererComponent::All()) {
            if (!r->Visible || !r->EntityPtr() || &r->GetScene() != &run.GetScene() ||
                !r->IsActiveAndEnabled() || !view.Overlaps(r->Bounds()))
                continue;
            const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(r);
            n += sprite && sprite->Sprite ? 1 : 0;
        }
        return n;
    }
};

/// The SDL calls the game's world canvas makes for one frame, recorded from its own planning
/// (same textures, same boxes, same kind of call), to be replayed bare.
class CallRecorder : public engine::WorldCanvas {
public:
    struct RibbonCall {
        std::vector<SDL_Vertex> Vertices;
        std::vector<int> Indices;
    };
    std::vector<engine::SdlWorldCanvas::DrawCall> Quads;
    std::vector<RibbonCall> Ribbons;

    explicit CallRecorder(engine::SdlWorldCanvas& canvas) : canvas(canvas) {}

    void Quad(const engine::Sprite* sprite, const std::array<engine::Vec2, 4>& corners,
              engine::Color color) override {
        engine::SdlWorldCanvas::DrawCall call;
        if (canvas.PlanQuad(sprite, corners, color, call)) Quads.push_back(call);
    }
    void Ribbon(std::span<const engine::Vec2> left, std::span<const engine::Vec2> right,
                std::span<const engine::Color> colors) override {
        std::span<const SDL_Vertex> vertices;
        std::span<const int> indices;
        if (!canvas.PlanRibbon(left, right, colors, vertices, indices)) return;
        Ribbons.push_back({{vertices.begin(), vertices.end()}, {indices.begin(), indices.end()}});
    }
    /// Copies whose box is not the texture's own size: SDL stretches those on every frame.
    int Stretched() const {
        int n = 0;
        for (const auto& q : Quads) {
            int w = 0, h = 0;
            if (q.How == engine::SdlWorldCanvas::DrawCall::Kind::Triangles ||
                SDL_QueryTexture(q.Texture, nullptr, nullptr, &w, &h) != 0)
                continue;
            n += q.Box.w != static_cast<float>(w) || q.Box.h != static_cast<float>(h) ? 1 : 0;
        }
        return n;
    }
    int Count(engine::SdlWorldCanvas::DrawCall::Kind kind) const {
        int n = 0;
        for (const auto& q : Quads) n += q.How == kind ? 1 : 0;
        return n;
    }

private:
    engine::SdlWorldCanvas& canvas;
};

void ReportAllocs(benchmark::State& state, std::size_t before) {
    state.counters["allocs/draw"] = static_cast<double>(bench::Allocations() - before) /
                                    static_cast<double>(state.iterations());
}

/// The bare game: the recorded calls and nothing else, on the same renderer and textures.
void DrawBare(OffscreenSurface& s, engine::Color background, const CallRecorder& calls) {
    s.Clear(background);
    for (const engine::SdlWorldCanvas::DrawCall& call : calls.Quads)
        engine::SdlWorldCanvas::Issue(s.sdl, call);
    for (const CallRecorder::RibbonCall& r : calls.Ribbons)
        SDL_RenderGeometry(s.sdl, nullptr, r.Vertices.data(), static_cast<int>(r.Vertices.size()),
                           r.Indices.data(), static_cast<int>(r.Indices.size()));
    SDL_RenderFlush(s.sdl);  // the software renderer's queued copies really happen
}

void BM_RenderGameFrame(benchmark::State& state) {
    GameStage stage;
    if (std::string err = stage.Settle(); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    OffscreenSurface surface;
    if (!surface.Ready()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    stage.Prepare(surface);
    // The first draw renders every text: the steady state is after.
    for (int i = 0; i < 2; ++i) stage.DrawFrame(surface);
    SDL_RenderFlush(surface.sdl);
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        stage.DrawFrame(surface);
        SDL_RenderFlush(surface.sdl);  // the software renderer's queued copies really happen
    }
    ReportAllocs(state, before);
    state.counters["sprites"] = stage.VisibleSprites();
    state.counters["late_rasters"] = static_cast<double>(surface.textures->LateRasters());
}
BENCHMARK(BM_RenderGameFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_RenderBareSdl(benchmark::State& state) {
    GameStage stage;
    if (std::string err = stage.Settle(); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    OffscreenSurface surface;
    if (!surface.Ready()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    stage.Prepare(surface);
    CallRecorder calls(*surface.world);
    surface.world->Begin(*stage.camera, Width, Height);
    stage.renderer->DrawWorld(stage.run.GetScene(), calls, stage.camera);
    const engine::Color background = stage.camera->BackgroundColor;
    auto drawGame = [&] {
        stage.DrawWorld(surface);
        SDL_RenderFlush(surface.sdl);
    };
    drawGame();
    DrawBare(surface, background, calls);
    // One game frame, then one bare frame of the same picture, over and over: whatever else the
    // machine is doing falls on both alike.
    Clock::duration game{}, bare{};
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        const Clock::time_point t0 = Clock::now();
        drawGame();
        const Clock::time_point t1 = Clock::now();
        DrawBare(surface, background, calls);
        const Clock::time_point t2 = Clock::now();
        game += t1 - t0;
        bare += t2 - t1;
        state.SetIterationTime(Seconds(t2 - t1));
    }
    ReportAllocs(state, before);
    const double n = static_cast<double>(state.iterations());
    const double gameUs = Seconds(game) / n * 1e6, bareUs = Seconds(bare) / n * 1e6;
    const double ratio = gameUs / bareUs;
    using Kind = engine::SdlWorldCanvas::DrawCall::Kind;
    state.counters["game_us"] = gameUs;
    state.counters["bare_us"] = bareUs;
    state.counters["game/bare"] = ratio;
    state.counters["quads"] = static_cast<double>(calls.Quads.size());
    state.counters["stretched"] = calls.Stretched();

    char line[512];
    std::snprintf(line, sizeof line,
                  "Render at %dx%d: %d visible sprites; the bare draw replays the game's own "
                  "calls: %d RenderCopyF, %d RenderCopyExF, %d quads and %zu trails as geometry; "
                  "%d copies stretched (goal 0: sprites drawn at a fixed size copy 1:1)\n"
                  "  game world %.0f us, bare SDL %.0f us, interleaved over %.0f frames each: "
                  "game/bare %.2f (goal <= %.2f: %s)",
                  Width, Height, stage.VisibleSprites(), calls.Count(Kind::Copy),
                  calls.Count(Kind::TurnedCopy), calls.Count(Kind::Triangles), calls.Ribbons.size(),
                  calls.Stretched(), gameUs, bareUs, n, ratio, MaxGameOverBare,
                  ratio <= MaxGameOverBare ? "holds" : "MISSED");
    bench::WholeRunReport::Add(line);
}
BENCHMARK(BM_RenderBareSdl)->Iterations(300)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
