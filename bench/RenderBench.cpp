// Drawing the real game scene into a 1600 x 900 off-screen surface with SDL's software renderer,
// next to a bare baseline: the same sprite textures at the same places drawn with plain
// SDL_RenderCopyEx calls, without the game's culling, sorting, transforms and tints. The ratio
// of the two is the overhead of the game's drawing code.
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
constexpr int RatioDraws = 100;      // game draws timed beside the bare ones for the ratio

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

/// What the game asked to be drawn, as one plain SDL copy each.
struct DrawnQuad {
    const engine::Sprite* Sprite = nullptr;  // null: a plain colour
    SDL_Rect Box{};
    double Angle = 0;
    SDL_RendererFlip Flip = SDL_FLIP_NONE;
    SDL_Color Tint{};
    SDL_Texture* Texture = nullptr;  // on the bare renderer
};

/// A world canvas that keeps each quad's texture, pixel box, turn and mirroring instead of
/// drawing it; ribbons (trails) are only counted.
class QuadRecorder : public engine::WorldCanvas {
public:
    std::vector<DrawnQuad> Quads;
    int Ribbons = 0;

    QuadRecorder(const engine::Camera& camera) {
        eye = camera.GetEntity().Position().xy();
        pixelsPerUnit = Height / (2.0f * camera.OrthographicSize);
    }
    float PixelsPerUnit() const { return pixelsPerUnit; }

    void Quad(const engine::Sprite* sprite, const std::array<engine::Vec2, 4>& corners,
              engine::Color color) override {
        if (color.a <= 0) return;
        SDL_FPoint at[4];
        for (int i = 0; i < 4; ++i)
            at[i] = {Width * 0.5f + (corners[i].x - eye.x) * pixelsPerUnit,
                     Height * 0.5f - (corners[i].y - eye.y) * pixelsPerUnit};
        const float ax = at[1].x - at[0].x, ay = at[1].y - at[0].y;
        const float bx = at[3].x - at[0].x, by = at[3].y - at[0].y;
        const float w = std::sqrt(ax * ax + ay * ay), h = std::sqrt(bx * bx + by * by);
        const float cx = (at[0].x + at[2].x) * 0.5f, cy = (at[0].y + at[2].y) * 0.5f;
        DrawnQuad q;
        q.Sprite = sprite;
        q.Box = {static_cast<int>(std::lround(cx - w * 0.5f)),
                 static_cast<int>(std::lround(cy - h * 0.5f)), static_cast<int>(std::lround(w)),
                 static_cast<int>(std::lround(h))};
        q.Angle = std::atan2(ay, ax) * 180.0 / 3.14159265358979;
        q.Flip = ax * by - ay * bx > 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
        q.Tint = engine::SdlWorldCanvas::ToSdl(color);
        Quads.push_back(q);
    }
    void Ribbon(std::span<const engine::Vec2>, std::span<const engine::Vec2>,
                std::span<const engine::Color>) override {
        ++Ribbons;
    }

private:
    engine::Vec2 eye{};
    float pixelsPerUnit = 1;
};

void ReportAllocs(benchmark::State& state, std::size_t before) {
    state.counters["allocs/draw"] = static_cast<double>(bench::Allocations() - before) /
                                    static_cast<double>(state.iterations());
}

template <class Draw>
double TimeDraws(int count, Draw&& draw) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < count; ++i) draw();
    return Seconds(Clock::now() - start) / count;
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
    // The first draws rasterise every sprite and render every text: the steady state is after.
    for (int i = 0; i < 2; ++i) stage.DrawFrame(surface);
    SDL_RenderFlush(surface.sdl);
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        stage.DrawFrame(surface);
        SDL_RenderFlush(surface.sdl);  // the software renderer's queued copies really happen
    }
    ReportAllocs(state, before);
    state.counters["sprites"] = stage.VisibleSprites();
    state.counters["world_us"] = 1e6 * TimeDraws(RatioDraws, [&] {
                                     stage.DrawWorld(surface);
                                     SDL_RenderFlush(surface.sdl);
                                 });
}
BENCHMARK(BM_RenderGameFrame)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_RenderBareSdl(benchmark::State& state) {
    GameStage stage;
    if (std::string err = stage.Settle(); !err.empty()) {
        state.SkipWithError(err.c_str());
        return;
    }
    QuadRecorder recorder(*stage.camera);
    stage.renderer->DrawWorld(stage.run.GetScene(), recorder, stage.camera);
    OffscreenSurface bare;
    OffscreenSurface game;
    if (!bare.Ready() || !game.Ready()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    // The same pictures, rasterised at the same size, on the bare renderer.
    for (DrawnQuad& q : recorder.Quads)
        q.Texture = q.Sprite ? bare.textures->Get(*q.Sprite, recorder.PixelsPerUnit())
                             : bare.textures->White();
    const SDL_Color clear = engine::SdlWorldCanvas::ToSdl(stage.camera->BackgroundColor);
    auto drawBare = [&] {
        SDL_SetRenderDrawColor(bare.sdl, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(bare.sdl);
        for (const DrawnQuad& q : recorder.Quads) {
            if (!q.Texture) continue;
            SDL_SetTextureColorMod(q.Texture, q.Tint.r, q.Tint.g, q.Tint.b);
            SDL_SetTextureAlphaMod(q.Texture, q.Tint.a);
            SDL_RenderCopyEx(bare.sdl, q.Texture, nullptr, &q.Box, q.Angle, nullptr, q.Flip);
        }
        SDL_RenderFlush(bare.sdl);
    };
    drawBare();
    const std::size_t before = bench::Allocations();
    const Clock::time_point start = Clock::now();
    for (auto _ : state) drawBare();
    const double bareSeconds = Seconds(Clock::now() - start) / state.iterations();
    ReportAllocs(state, before);

    // The game's own draws of the very same frame, for the ratio.
    for (int i = 0; i < 2; ++i) stage.DrawFrame(game);
    const double worldSeconds = TimeDraws(RatioDraws, [&] {
        stage.DrawWorld(game);
        SDL_RenderFlush(game.sdl);
    });
    const double frameSeconds = TimeDraws(RatioDraws, [&] {
        stage.DrawFrame(game);
        SDL_RenderFlush(game.sdl);
    });
    const int sprites = stage.VisibleSprites();
    state.counters["sprites"] = sprites;
    state.counters["quads"] = static_cast<double>(recorder.Quads.size());
    state.counters["world/bare"] = worldSeconds / bareSeconds;
    state.counters["frame/bare"] = frameSeconds / bareSeconds;

    char line[512];
    std::snprintf(line, sizeof line,
                  "Render at %dx%d: %d visible sprites (%zu quads, %d trails left out of the "
                  "bare draw)\n"
                  "  bare SDL %.0f us, game world %.0f us (%.2fx), game frame with the interface "
                  "%.0f us (%.2fx)",
                  Width, Height, sprites, recorder.Quads.size(), recorder.Ribbons,
                  bareSeconds * 1e6, worldSeconds * 1e6, worldSeconds / bareSeconds,
                  frameSeconds * 1e6, frameSeconds / bareSeconds);
    bench::WholeRunReport::Add(line);
}
BENCHMARK(BM_RenderBareSdl)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
