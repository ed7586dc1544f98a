#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/SdlDraw2D.h"
#include "engine/render/SdlWorldCanvas.h"
#include "engine/render/SpriteSizes.h"
#include "engine/render/SpriteTextures.h"
#include "engine/render/TextCache.h"

namespace engine {

namespace {

/// Without a camera the world has no scale; sprites drawn by the UI are rasterised as if the
/// usual camera (35 units high) looked on.
constexpr float FallbackVisibleHeight = 35.0f;

}  // namespace

Renderer::Renderer() {
    overlays.reserve(16);
    drawList.reserve(1024);
}

Renderer::~Renderer() {
    Close();
}

bool Renderer::Init(const RendererSettings& wanted) {
    Close();
    settings = wanted;
    error.clear();
    if (settings.Headless) return true;  // nothing until a screenshot is asked for
    return OpenWindow();
}

bool Renderer::OpenWindow() {
    auto fail = [this](const char* what) {
        error = std::string(what) + ": " + SDL_GetError();
        Close();
        return false;
    };
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot open a window");
        videoStarted = true;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window =
        SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(settings.Width, 1), std::max(settings.Height, 1),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return fail("cannot open a window");
    sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) {
        Log::Info("no accelerated renderer (", SDL_GetError(), "); drawing in software");
        sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl) return fail("cannot draw in the window");
    SDL_AddEventWatch(&Renderer::WatchEvents, this);
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0)
        Screen::SetDpi(dpi);
    CreateDrawing();
    SyncScreenSize();
    return true;
}

bool Renderer::OpenOffscreen() {
    Close();
    outputWidth = Screen::Width();
    outputHeight = Screen::Height();
    offscreen =
        SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (offscreen) sdl = SDL_CreateSoftwareRenderer(offscreen);
    if (!sdl) {
        error = std::string("cannot draw off screen: ") + SDL_GetError();
        Close();
        return false;
    }
    CreateDrawing();
    return true;
}

void Renderer::CreateDrawing() {
    textures = std::make_unique<SpriteTextures>(sdl);
    texturesPrepared = false;
    text = std::make_unique<TextCache>(sdl);
    world = std::make_unique<SdlWorldCanvas>(sdl, *textures);
    draw = std::make_unique<SdlDraw2D>(sdl, *textures, *text);
}

void Renderer::Close() {
    // Textures belong to the SDL renderer: free them while it still exists.
    draw.reset();
    world.reset();
    text.reset();
    textures.reset();
    if (window) SDL_DelEventWatch(&Renderer::WatchEvents, this);
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    if (offscreen) SDL_FreeSurface(offscreen);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdl = nullptr;
    window = nullptr;
    offscreen = nullptr;
    videoStarted = false;
    fullscreen = false;
}

int Renderer::WatchEvents(void* self, SDL_Event* event) {
    if (event->type == SDL_KEYDOWN && event->key.keysym.sym == SDLK_F11 && !event->key.repeat)
        static_cast<Renderer*>(self)->fullscreenWanted = true;
    // The graphics device was lost and is back (a browser's WebGL context, a desktop driver's
    // reset): every texture on it is gone.
    if (event->type == SDL_RENDER_DEVICE_RESET) static_cast<Renderer*>(self)->deviceLost = true;
    return 1;
}

void Renderer::ToggleFullscreen() {
    Application::SetFullscreen(!Application::Fullscreen());
    ApplyFullscreen();
}

void Renderer::ApplyFullscreen() {
    const bool wanted = Application::Fullscreen();
    if (!window || fullscreen == wanted) return;
    // Taken as done even when the desktop refuses: asking again every frame would not help.
    fullscreen = wanted;
    if (SDL_SetWindowFullscreen(window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Error("cannot switch fullscreen ", wanted ? "on" : "off", ": ", SDL_GetError());
}

bool Renderer::RebuildDevice() {
    draw.reset();
    world.reset();
    text.reset();
    textures.reset();
    SDL_DestroyRenderer(sdl);
    sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) {
        Log::Error("the graphics were lost and could not be made again: ", SDL_GetError());
        return false;
    }
    CreateDrawing();  // the pictures are made and uploaded again before the next draw
    ++deviceRebuilds;
    Log::Info("the graphics were lost; renderer and textures made again");
    return true;
}

bool Renderer::SyncScreenSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl, &w, &h) != 0 || w <= 0 || h <= 0) return false;  // minimised
    if (w == outputWidth && h == outputHeight) return false;
    outputWidth = w;
    outputHeight = h;
    Screen::SetSize(w, h);
    return true;
}

float Renderer::WorldPixelsPerUnit(Scene& scene) const {
    const Camera* camera = Camera::Main();
    if (camera && &camera->GetScene() == &scene)
        return SdlWorldCanvas::PixelsPerUnitFor(*camera, outputHeight);
    return outputHeight / FallbackVisibleHeight;
}

void Renderer::PrepareSprites(Scene& scene) {
    preparedScene = &scene;
    if (!textures || outputHeight <= 0) return;
    texturesPrepared = true;
    const float pixelsPerUnit = WorldPixelsPerUnit(scene);
    preparedPixelsPerUnit = pixelsPerUnit;
    const std::vector<SpriteSize> sizes = SpriteSizes::InScene(scene, pixelsPerUnit);
    textures->Prepare(sizes, pixelsPerUnit);
}

// drawing

void Renderer::AddOverlay(Overlay* overlay) {
    if (overlay && std::find(overlays.begin(), overlays.end(), overlay) == overlays.end())
        overlays.push_back(overlay);
}

void Renderer::RemoveOverlay(Overlay* overlay) {
    std::erase(overlays, overlay);
}

Draw2D* Renderer::Surface() {
    return draw.get();
}

void Renderer::DrawWorld(Scene& scene, WorldCanvas& canvas, const Camera* camera) {
    drawList.clear();
    const WorldRect view = camera ? camera->VisibleRect() : WorldRect{};
    for (RendererComponent* r : RendererComponent::All()) {
        if (!r->Visible || !r->EntityPtr() || &r->GetScene() != &scene || !r->IsActiveAndEnabled())
            continue;
        if (camera && !view.Overlaps(r->Bounds())) continue;
        drawList.push_back(r);
    }
    std::sort(drawList.begin(), drawList.end(), &RendererComponent::DrawsBefore);
    for (RendererComponent* r : drawList) r->Draw(canvas);
}

void Renderer::DrawFrame(Scene& scene) {
    const Camera* camera = Camera::Main();
    if (camera && &camera->GetScene() != &scene) camera = nullptr;
    const SDL_Color clear =
        SdlWorldCanvas::ToSdl(camera ? camera->BackgroundColor : Color{0, 0, 0, 1});
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, clear.r, clear.g, clear.b, 255);
    SDL_RenderClear(sdl);
    float pixelsPerUnit = outputHeight / FallbackVisibleHeight;
    if (camera) {
        world->Begin(*camera, outputWidth, outputHeight);
        pixelsPerUnit = world->PixelsPerUnit();
        DrawWorld(scene, *world, camera);
    }
    draw->Begin(outputWidth, outputHeight, pixelsPerUnit);
    for (std::size_t i = 0; i < overlays.size(); ++i) overlays[i]->DrawOverlay(*draw);
    SDL_RenderSetClipRect(sdl, nullptr);
}

void Renderer::Render(Scene& scene) {
    lastScene = &scene;
    if (settings.Headless || !sdl) return;
    if (fullscreenWanted.exchange(false)) ToggleFullscreen();
    if (deviceLost.exchange(false) && !RebuildDevice()) return;
    ApplyFullscreen();
    const bool resized = SyncScreenSize();
    const bool rescaled = WorldPixelsPerUnit(scene) != preparedPixelsPerUnit;
    if ((resized || rescaled || !texturesPrepared) && preparedScene == &scene) {
        // Every drawn size has changed with the window or the camera's view (or the textures
        // are new): the pictures are made anew, once.
        textures->Clear();
        PrepareSprites(scene);
    }
    textures->Collect();
    DrawFrame(scene);
    SDL_RenderPresent(sdl);
    ++presents;
}

std::string Renderer::DriverName() const {
    SDL_RendererInfo info{};
    if (!sdl || SDL_GetRendererInfo(sdl, &info) != 0 || !info.name) return {};
    return info.name;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    Scene* scene = lastScene ? lastScene : Scene::Current();
    if (!scene) {
        error = "no scene to take a screenshot of";
        return false;
    }
    if (settings.Headless &&
        (!sdl || outputWidth != Screen::Width() || outputHeight != Screen::Height()) &&
        !OpenOffscreen())
        return false;
    if (preparedScene != scene || !texturesPrepared) {
        PrepareSprites(*scene);
    } else if (textures && WorldPixelsPerUnit(*scene) != preparedPixelsPerUnit) {
        textures->Clear();  // the view was refitted since: every drawn size has changed
        PrepareSprites(*scene);
    }
    if (!sdl) {
        error = "no window to take a screenshot of";
        return false;
    }
    DrawFrame(*scene);
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    bool saved = shot &&
                 SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                      shot->pitch) == 0 &&
                 IMG_SavePNG(shot, path.c_str()) == 0;
    if (!saved) error = "screenshot " + path + ": " + SDL_GetError();
    if (shot) SDL_FreeSurface(shot);
    return saved;
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
// The page calls this once the browser hands back a lost WebGL context.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_graphics_lost() {
    SDL_Event event{};
    event.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&event);
}
#endif
