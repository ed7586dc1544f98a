/*
 * Runs the frame. Render applies pending window and device changes, brings the sprite textures to
 * the current scale, fingerprints what the frame would show, and can skip drawing when the screen
 * already shows it. Fingerprint has to run before DrawFrame, because it fills drawList,
 * layerPrints and layerBoxes, which DrawFrame and the backdrop helpers read by the same index.
 * SaveScreenshot takes the same two steps but reads the pixels back instead of presenting them.
 * SDL's event callback just sets atomic flags, and Render acts on them in the next frame.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawHash.h"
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
// A starting capacity, not a limit: the vectors grow when a scene has more layers.
constexpr std::size_t LayersReserved = 1024;

// A main camera that belongs to another scene counts as no camera, so the frame is then cleared to
// black and draws no world layers.
const Camera* MainCameraOf(Scene& scene) {
    const Camera* camera = Camera::Main();
    return camera && &camera->GetScene() == &scene ? camera : nullptr;
}

SDL_Color ClearColorOf(const Camera* camera) {
    return SdlWorldCanvas::ToSdl(camera ? camera->BackgroundColor : Color{0, 0, 0, 1});
}

// Red ends up in the top byte and alpha in the lowest: r=16, g=32, b=48, a=255 gives 0x102030FF.
// DrawBackdropLayers unpacks the colour in the same order, so the two must change together.
std::uint32_t Packed(SDL_Color c) {
    return static_cast<std::uint32_t>(c.r) << 24 | static_cast<std::uint32_t>(c.g) << 16 |
           static_cast<std::uint32_t>(c.b) << 8 | c.a;
}

}  // namespace

Renderer::Renderer() {
    overlays.reserve(16);
    drawList.reserve(LayersReserved);
    layerPrints.reserve(LayersReserved);
    layerBoxes.reserve(LayersReserved);
}

Renderer::~Renderer() {
    Close();
}

// Closing first lets Init be called again with other settings without leaking the earlier window.
bool Renderer::Init(const RendererSettings& wanted) {
    Close();
    settings = wanted;
    error.clear();
    if (settings.Headless) return true;  // nothing until a screenshot is asked for
    return OpenWindow();
}

bool Renderer::OpenWindow() {
    // The message is put together before Close runs, since the SDL calls in there could replace
    // the error text.
    auto fail = [this](const char* what) {
        error = std::string(what) + ": " + SDL_GetError();
        Close();
        return false;
    };
    // Video is started here only if nobody else has done so, and videoStarted records that, so
    // Close shuts down just what this renderer opened.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot open a window");
        videoStarted = true;
    }
    // SDL reads this hint when a texture is created, so it has to be set before CreateDrawing and
    // the first sprite upload.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    window =
        SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(settings.Width, 1), std::max(settings.Height, 1),
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return fail("cannot open a window");
    sdl = CreateWindowRenderer();
    if (!sdl) return fail("cannot draw in the window");
    // From here on SDL holds a pointer to this object; Close takes the watch off again before the
    // window goes.
    SDL_AddEventWatch(&Renderer::WatchEvents, this);
    float dpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &dpi, nullptr, nullptr) == 0)
        Screen::SetDpi(dpi);
    CreateDrawing();
    // The size comes from the renderer's output rather than the window: on a high-DPI display with
    // scale 2, a 1600x900 window can give 3200x1800 pixels.
    SyncScreenSize();
    return true;
}

// Falls back in three steps: accelerated, then software with the same vsync wish, then plain
// software in case vsync was what made the second attempt fail.
SDL_Renderer* Renderer::CreateWindowRenderer() {
    const Uint32 vsync = settings.Vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* made = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
    if (!made) {
        Log::Info("no accelerated renderer (", SDL_GetError(), "); drawing in software");
        made = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | vsync);
    }
    if (!made) made = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return made;
}

bool Renderer::OpenOffscreen() {
    Close();
    outputWidth = Screen::Width();
    outputHeight = Screen::Height();
    offscreen =
        SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    // Close has just set sdl to null, so the check below catches both a missing surface and a
    // failed renderer. The renderer draws into the surface's memory, which is why Close destroys
    // the renderer first and frees the surface after it.
    if (offscreen) sdl = SDL_CreateSoftwareRenderer(offscreen);
    if (!sdl) {
        error = std::string("cannot draw off screen: ") + SDL_GetError();
        Close();
        return false;
    }
    CreateDrawing();
    return true;
}

// The textures and the text cache come first because both canvases are built on them. New textures
// start out empty, so clearing texturesPrepared makes Render or SaveScreenshot prepare the sprites
// again.
void Renderer::CreateDrawing() {
    textures = std::make_unique<SpriteTextures>(sdl);
    texturesPrepared = false;
    text = std::make_unique<TextCache>(sdl);
    world = std::make_unique<SdlWorldCanvas>(sdl, *textures);
    draw = std::make_unique<SdlDraw2D>(sdl, *textures, *text);
}

void Renderer::Close() {
    // Textures belong to the SDL renderer: free them while it still exists.
    DropBackdrop();
    draw.reset();
    world.reset();
    text.reset();
    textures.reset();
    if (window) SDL_DelEventWatch(&Renderer::WatchEvents, this);
    if (sdl) SDL_DestroyRenderer(sdl);
    if (window) SDL_DestroyWindow(window);
    if (offscreen) SDL_FreeSurface(offscreen);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    // With the handles back at null a second Close finds nothing to free; Init, a failed opening
    // and the destructor all rely on that.
    sdl = nullptr;
    window = nullptr;
    offscreen = nullptr;
    videoStarted = false;
    fullscreen = false;
}

// SDL may call this from another thread or in the middle of its own event handling, so it makes no
// SDL calls and draws nothing; it just sets atomics for Render to pick up. Key repeats are
// ignored, otherwise holding F11 would keep flipping the mode.
int Renderer::WatchEvents(void* self, SDL_Event* event) {
    if (event->type == SDL_KEYDOWN && event->key.keysym.sym == SDLK_F11 && !event->key.repeat)
        static_cast<Renderer*>(self)->fullscreenWanted = true;
    // The graphics device was lost and is back (a browser's WebGL context, a desktop driver's
    // reset): every texture on it is gone.
    auto* renderer = static_cast<Renderer*>(self);
    if (event->type == SDL_RENDER_DEVICE_RESET) renderer->deviceLost = true;
    // Render targets lost their pictures: the backdrop is drawn again with the next frame.
    if (event->type == SDL_RENDER_TARGETS_RESET) renderer->mustDraw = true;
    if (event->type == SDL_WINDOWEVENT) {
        switch (event->window.event) {
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                renderer->windowHidden = true;
                break;
            // Shown again, or the desktop lost what the window showed: draw a frame anew.
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_EXPOSED:
                renderer->windowHidden = false;
                renderer->mustDraw = true;
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                renderer->mustDraw = true;
                break;
            default:
                break;
        }
    }
    // SDL ignores what an event watch returns; the event reaches the queue either way.
    return 1;
}

void Renderer::ToggleFullscreen() {
    Application::SetFullscreen(!Application::Fullscreen());
    ApplyFullscreen();
}

void Renderer::ApplyFullscreen() {
    const bool wanted = Application::Fullscreen();
    // fullscreen holds the mode last asked of this window, so the check made every frame costs
    // nothing until the wish changes.
    if (!window || fullscreen == wanted) return;
    // Taken as done even when the desktop refuses: asking again every frame would not help.
    fullscreen = wanted;
    if (SDL_SetWindowFullscreen(window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Error("cannot switch fullscreen ", wanted ? "on" : "off", ": ", SDL_GetError());
}

// Keeps the window and replaces what was built on its renderer, freeing the textures before the
// renderer they belong to. On failure sdl stays null, and Render returns early from then on.
bool Renderer::RebuildDevice() {
    DropBackdrop();
    draw.reset();
    world.reset();
    text.reset();
    textures.reset();
    SDL_DestroyRenderer(sdl);
    sdl = CreateWindowRenderer();
    if (!sdl) {
        Log::Error("the graphics were lost and could not be made again: ", SDL_GetError());
        return false;
    }
    CreateDrawing();  // the pictures are made and uploaded again before the next draw
    mustDraw = true;
    ++deviceRebuilds;
    Log::Info("the graphics were lost; renderer and textures made again");
    return true;
}

// A failed query or an empty size leaves the old size standing, so a minimised window does not
// cause every sprite to be made again at a useless scale.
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
    // For example, an output 700 pixels high gives 700 / 35 = 20 pixels per unit.
    return outputHeight / FallbackVisibleHeight;
}

void Renderer::PrepareSprites(Scene& scene) {
    // The scene is remembered even when there are no textures yet, because Render prepares again
    // only for the scene noted here.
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

// Overlays are held as plain pointers and not owned, so an overlay must be removed before it is
// destroyed. Removing one that was never added changes nothing.
void Renderer::RemoveOverlay(Overlay* overlay) {
    std::erase(overlays, overlay);
}

// The pointer goes stale when the drawing objects are made again, as after a lost device, so
// callers should fetch it anew rather than keep it.
Draw2D* Renderer::Surface() {
    return draw.get();
}

void Renderer::DrawWorld(Scene& scene, WorldCanvas& canvas, const Camera* camera) {
    CollectDrawList(scene, camera);
    for (RendererComponent* r : drawList) r->Draw(canvas);
}

void Renderer::CollectDrawList(Scene& scene, const Camera* camera) {
    drawList.clear();
    const WorldRect view = camera ? camera->VisibleRect() : WorldRect{};
    for (RendererComponent* r : RendererComponent::All()) {
        // The entity is checked before the component is asked for its scene or its active state.
        if (!r->Visible || !r->EntityPtr() || &r->GetScene() != &scene || !r->IsActiveAndEnabled())
            continue;
        // Without a camera there is no view to cull against, so every component that passed the
        // filter is kept.
        if (camera && !view.Overlaps(r->Bounds())) continue;
        drawList.push_back(r);
    }
    std::sort(drawList.begin(), drawList.end(), &RendererComponent::DrawsBefore);
}

// Draws the world and the overlays into signature canvases, which yield hashes instead of pixels.
// The clear colour and output size go in too, since either can change the picture while every
// layer stays the same. Without a camera drawList stays empty, and only the overlays add to the
// hash.
std::uint64_t Renderer::Fingerprint(Scene& scene) {
    const Camera* camera = MainCameraOf(scene);
    DrawHash frame;
    frame.Add(Packed(ClearColorOf(camera)));
    // Width fills the upper half and height the lower, so 1600x900 and 900x1600 hash differently.
    frame.Add(static_cast<std::uint64_t>(outputWidth) << 32 |
              static_cast<std::uint32_t>(outputHeight));
    layerPrints.clear();
    layerBoxes.clear();
    worldPixels = 0;
    drawList.clear();
    if (camera) {
        CollectDrawList(scene, camera);
        signature.Begin(*camera, outputWidth, outputHeight);
        for (const RendererComponent* r : drawList) {
            signature.Reset();
            r->Draw(signature);
            layerPrints.push_back(signature.Value());
            layerBoxes.push_back(signature.Box());
            worldPixels += signature.Area();
            frame.Add(signature.Value());
        }
    }
    overlaySignature.Begin(outputWidth, outputHeight, draw.get());
    for (Overlay* overlay : overlays) overlay->DrawOverlay(overlaySignature);
    frame.Add(overlaySignature.Value());
    return frame.Value();
}

void Renderer::DropBackdrop() {
    if (backdropTexture) SDL_DestroyTexture(backdropTexture);
    backdropTexture = nullptr;
    backdropWidth = backdropHeight = 0;
    backdrop.Forget();
}

// Draws the first count layers into the backdrop's texture, either whole or, when part is given,
// only inside that rectangle. It draws through world, so DrawFrame must have called world->Begin
// for this frame already.
void Renderer::DrawBackdropLayers(int count, std::uint32_t clear, const SDL_Rect* part) {
    SDL_SetRenderTarget(sdl, backdropTexture);
    // The clip is set after the target, because SDL resets the clip when it switches to a texture.
    SDL_RenderSetClipRect(sdl, part);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl, clear >> 24 & 255, clear >> 16 & 255, clear >> 8 & 255, 255);
    if (part)
        SDL_RenderFillRect(sdl, part);  // the clear ignores the clip
    else
        SDL_RenderClear(sdl);
    for (int i = 0; i < count; ++i) {
        const ScreenBox& box = layerBoxes[static_cast<std::size_t>(i)];
        // A layer wholly outside the part cannot change it.
        if (part && (box.Right < part->x || box.Left > part->x + part->w || box.Bottom < part->y ||
                     box.Top > part->y + part->h))
            continue;
        drawList[static_cast<std::size_t>(i)]->Draw(*world);
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderTarget(sdl, nullptr);
}

// Returns true once the backdrop has been copied over the whole output, so the caller needs no
// clear and goes on with layer number count.
bool Renderer::ShowBackdrop(int count, bool redraw, const ScreenBox& repair, std::uint32_t clear) {
    if (!backdropTexture || backdropWidth != outputWidth || backdropHeight != outputHeight) {
        DropBackdrop();
        if (!SDL_RenderTargetSupported(sdl)) return false;
        backdropTexture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            outputWidth, outputHeight);
        if (!backdropTexture) return false;
        backdropWidth = outputWidth;
        backdropHeight = outputHeight;
        // Copied 1:1 over everything: nothing under it shows through.
        SDL_SetTextureBlendMode(backdropTexture, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(backdropTexture, SDL_ScaleModeNearest);
        // A new texture has no usable content, so it is drawn whole whatever the plan asked for,
        // and repair is not looked at.
        redraw = true;
    }
    if (redraw) {
        DrawBackdropLayers(count, clear, nullptr);
        ++backdropRedraws;
    } else if (!repair.Empty()) {
        // Smoothed pictures reach a pixel past their box; turned ones round their corners out.
        constexpr int Margin = 2;
        // Edges are rounded outwards, widened by the margin and clamped to the output: a repair
        // from 10.4 to 20.2 becomes 8 to 23, and one starting at 1.5 starts at 0.
        const int left = std::max(0, static_cast<int>(std::floor(repair.Left)) - Margin);
        const int top = std::max(0, static_cast<int>(std::floor(repair.Top)) - Margin);
        const int right = std::min(outputWidth, static_cast<int>(std::ceil(repair.Right)) + Margin);
        const int bottom =
            std::min(outputHeight, static_cast<int>(std::ceil(repair.Bottom)) + Margin);
        const SDL_Rect part{left, top, right - left, bottom - top};
        if (part.w > 0 && part.h > 0) DrawBackdropLayers(count, clear, &part);
        ++backdropRepairs;
    }
    SDL_RenderCopy(sdl, backdropTexture, nullptr, nullptr);
    return true;
}

void Renderer::DrawFrame(Scene& scene, bool fromBackdrop) {
    // Fingerprint(scene) has just filled drawList and the layers' prints for this frame.
    const Camera* camera = MainCameraOf(scene);
    const SDL_Color clear = ClearColorOf(camera);
    SDL_RenderSetClipRect(sdl, nullptr);
    float pixelsPerUnit = outputHeight / FallbackVisibleHeight;
    int first = 0;
    if (camera) {
        world->Begin(*camera, outputWidth, outputHeight);
        pixelsPerUnit = world->PixelsPerUnit();
        if (frameSaving && fromBackdrop) {
            // Mixes the clear colour (upper 32 bits), width and height into one value, so the plan
            // is told when what lies beneath the layers has changed.
            const std::uint64_t ground = static_cast<std::uint64_t>(Packed(clear)) << 32 ^
                                         static_cast<std::uint64_t>(outputWidth) << 16 ^
                                         static_cast<std::uint64_t>(outputHeight);
            const ScreenBox screen{0, 0, static_cast<float>(outputWidth),
                                   static_cast<float>(outputHeight)};
            const int count = backdrop.Next(layerPrints, layerBoxes, ground, screen);
            if (count > 0 &&
                ShowBackdrop(count, backdrop.Redraw(), backdrop.Repair(), Packed(clear)))
                first = count;
            else if (count > 0)
                DropBackdrop();  // no texture to be had: every layer is drawn as before
        }
    }
    backdropLayers = first;
    // With a backdrop the copy has already covered every pixel; clearing now would wipe it.
    if (first == 0) {
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, clear.r, clear.g, clear.b, 255);
        SDL_RenderClear(sdl);
    }
    // The layers after the backdrop go on top in sorted order, and the overlays follow, so the
    // interface covers the world.
    for (std::size_t i = static_cast<std::size_t>(first); i < drawList.size(); ++i)
        drawList[i]->Draw(*world);
    draw->Begin(outputWidth, outputHeight, pixelsPerUnit);
    for (std::size_t i = 0; i < overlays.size(); ++i) overlays[i]->DrawOverlay(*draw);
    SDL_RenderSetClipRect(sdl, nullptr);
}

void Renderer::Render(Scene& scene) {
    // Noted before the headless return, so that SaveScreenshot knows which scene to draw in a run
    // that never draws frames.
    lastScene = &scene;
    if (settings.Headless || !sdl) return;
    if (fullscreenWanted.exchange(false)) ToggleFullscreen();
    // A rebuild leaves texturesPrepared false, so the code below fills the new textures in this
    // same frame.
    if (deviceLost.exchange(false) && !RebuildDevice()) return;
    ApplyFullscreen();
    const bool resized = SyncScreenSize();
    const bool rescaled = WorldPixelsPerUnit(scene) != preparedPixelsPerUnit;
    const bool remade = (resized || rescaled || !texturesPrepared) && preparedScene == &scene;
    if (remade) {
        // Every drawn size has changed with the window or the camera's view (or the textures
        // are new): the pictures are made anew, once.
        textures->Clear();
        draw->ForgetStretched();
        PrepareSprites(scene);
    }
    // Held and hidden frames return before mustDraw is read, so a pending request to redraw
    // survives until drawing resumes.
    if (drawingHeld) return;
    if (windowHidden) {
        ++hiddenFrames;  // nobody can see it: nothing is drawn or shown
        return;
    }
    // Pictures arriving from the background may change how a sprite looks without it moving.
    const std::size_t texturesBefore = textures->Count();
    const long rastersBefore = textures->BackgroundRasters();
    textures->Collect();
    const bool newPictures =
        textures->Count() != texturesBefore || textures->BackgroundRasters() != rastersBefore;
    // The interface's stretched copies were made from the textures as they were.
    if (newPictures) draw->ForgetStretched();
    framePrint = Fingerprint(scene);
    // The exchange stands first so that it always runs; behind another true condition it would be
    // skipped, and the flag would force one more needless frame.
    const bool again = mustDraw.exchange(false) || resized || remade || newPictures;
    // Until something has been presented, shownPrint describes no real frame, so a match with it
    // means nothing.
    if (frameSaving && !again && presents > 0 && framePrint == shownPrint) {
        ++unchangedFrames;
        return;
    }
    DrawFrame(scene, true);
    SDL_RenderPresent(sdl);
    shownPrint = framePrint;
    ++presents;
}

std::string Renderer::DriverName() const {
    SDL_RendererInfo info{};
    if (!sdl || SDL_GetRendererInfo(sdl, &info) != 0 || !info.name) return {};
    return info.name;
}

// Asks the renderer that was actually made, since CreateWindowRenderer may have had to settle for
// one without vsync.
bool Renderer::WaitsForScreen() const {
    SDL_RendererInfo info{};
    return window && sdl && SDL_GetRendererInfo(sdl, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

int Renderer::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (!window || SDL_GetWindowDisplayMode(window, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool Renderer::SaveScreenshot(const std::string& path) {
    Scene* scene = lastScene ? lastScene : Scene::Current();
    if (!scene) {
        error = "no scene to take a screenshot of";
        return false;
    }
    // A headless run opens its surface on the first screenshot and again whenever Screen's size
    // has changed since.
    if (settings.Headless &&
        (!sdl || outputWidth != Screen::Width() || outputHeight != Screen::Height()) &&
        !OpenOffscreen())
        return false;
    if (preparedScene != scene || !texturesPrepared) {
        PrepareSprites(*scene);
    } else if (textures && WorldPixelsPerUnit(*scene) != preparedPixelsPerUnit) {
        textures->Clear();  // the view was refitted since: every drawn size has changed
        draw->ForgetStretched();
        PrepareSprites(*scene);
    }
    if (!sdl) {
        error = "no window to take a screenshot of";
        return false;
    }
    // Every layer drawn as it stands now: a picture of the frame to the pixel.
    Fingerprint(*scene);
    // The frame is drawn afresh because a back buffer's content cannot be relied on after a
    // present, and the pixels are read before anything else is presented.
    DrawFrame(*scene, false);
    // The window's next frame is drawn whatever it shows: this one was never presented.
    mustDraw = true;
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, outputWidth, outputHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    // Each step runs only if the one before succeeded, so SDL_GetError tells of the first failure.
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
    // Pushing the event also runs SDL's event watches, so WatchEvents sets deviceLost and the next
    // Render rebuilds, just as after a reset on the desktop.
    SDL_Event event{};
    event.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&event);
}
#endif
