#pragma once
// Renderer: the system that draws each frame (phase 7, after LateUpdate).
//
// Window mode: a resizable window with an accelerated, vsynced SDL renderer. It fills the
// desktop whenever Application::Fullscreen() asks it to (checked every frame); F11 flips that
// wish. Headless mode: nothing is created and nothing is drawn until a screenshot is
// asked for; then a software renderer draws into an off-screen surface.
//
// A frame: clear with the main camera's background colour; draw every active, enabled, visible
// renderer component in order (SortingLayer, SortingOrder, creation); then every overlay in the
// order added (the UI, debug text). Drawing a frame allocates nothing once sprites and texts have
// their textures.
//
// In the window, a frame that would put the same pixels on the screen as the one shown (a paused
// game, a menu at rest) is neither drawn nor presented; a minimised or hidden window draws
// nothing until it is shown again. The first layers that stand still on the screen (the sky and
// whatever rests on it) are drawn once into a texture and copied in one opaque pass (see
// BackdropPlan).
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/BackdropPlan.h"
#include "engine/render/SignatureCanvas.h"
#include "engine/render/SignatureDraw2D.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

namespace engine {

class Camera;
class Overlay;
class RendererComponent;
class SdlDraw2D;
class SdlWorldCanvas;
class SpriteTextures;
class TextCache;
class WorldCanvas;
class Draw2D;

struct RendererSettings {
    bool Headless = true;
    /// Window size in screen pixels (window mode); headless surfaces follow engine::Screen.
    int Width = 1600;
    int Height = 900;
    std::string Title = "Velmora";
    /// Present in step with the screen's refresh (off: as soon as a frame is drawn).
    bool Vsync = true;
};

class Renderer : public System {
public:
    Renderer();
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Opens the window (window mode) or just remembers to stay quiet (headless). Returns false
    /// when no window can be opened (no display); Error() then says why, in SDL's words.
    bool Init(const RendererSettings& settings);
    const std::string& Error() const { return error; }
    bool Headless() const { return settings.Headless; }

    void Render(Scene& scene) override;
    /// Writes a PNG of the last frame (the scene as it stands after it). False, with Error()
    /// set, when the file cannot be written.
    bool SaveScreenshot(const std::string& path);

    // overlays: drawn after the world, in the order added
    void AddOverlay(Overlay* overlay);
    void RemoveOverlay(Overlay* overlay);

    /// Flips Application's fullscreen wish and applies it now.
    void ToggleFullscreen();

    /// Rasterises, before returning, every sprite picture the scene will draw at the size it
    /// will be drawn at (see SpriteSizes), so that no frame waits for SVG. Called once the scene
    /// is built; the renderer calls it again whenever the window's size changes. Headless runs
    /// do this when a screenshot first needs drawing.
    void PrepareSprites(Scene& scene);
    /// The sprite textures of the renderer drawing now; null while nothing draws.
    const SpriteTextures* Textures() const { return textures.get(); }

    /// Frames shown in the window so far (start-up is measured to the first).
    long Presents() const { return presents; }
    /// Frames not drawn because they would have shown what the screen already shows.
    long UnchangedFrames() const { return unchangedFrames; }
    /// Frames not drawn because the window was minimised or hidden.
    long HiddenFrames() const { return hiddenFrames; }
    /// Whether the window is minimised or hidden now.
    bool WindowHidden() const { return windowHidden; }
    /// How often the still backdrop was drawn whole into its texture, and how often in part.
    long BackdropRedraws() const { return backdropRedraws; }
    long BackdropRepairs() const { return backdropRepairs; }
    /// How many of the last frame's first layers came from the backdrop's texture.
    int BackdropLayers() const { return backdropLayers; }
    /// Window pixels the last frame's world layers covered (overlaps counted twice).
    double WorldPixelsFilled() const { return worldPixels; }
    /// While held, frames are run but not drawn (a watched replay running ahead to its play).
    void HoldDrawing(bool held) { drawingHeld = held; }
    /// Off: every layer is drawn every frame, and unchanged frames are drawn too (comparisons).
    void SetFrameSaving(bool on) { frameSaving = on; }
    /// How often the renderer was made again after the graphics device was lost.
    long DeviceRebuilds() const { return deviceRebuilds; }
    /// The SDL renderer drawing the frames ("software", "opengl", ...); empty while none does.
    std::string DriverName() const;
    /// The window drawn in (tests read what it shows); null headless.
    SDL_Window* Window() const { return window; }
    /// Whether presenting waits for the screen's refresh (the driver agreed to it).
    bool WaitsForScreen() const;
    /// The window's screen's refresh rate in Hz; 0 when unknown or there is no window.
    int RefreshRate() const;

    /// Draws the world as the main renderer would: sorted, culled to the camera's view when a
    /// camera is given. Public so the order can be checked without a screen.
    void DrawWorld(Scene& scene, WorldCanvas& canvas, const Camera* camera);
    /// The UI's surface for measuring text, or null while nothing draws.
    Draw2D* Surface();

private:
    bool OpenWindow();
    /// An SDL renderer on the window: accelerated when there is one, else software.
    SDL_Renderer* CreateWindowRenderer();
    /// Brings the window in line with Application::Fullscreen().
    void ApplyFullscreen();
    bool OpenOffscreen();
    void CreateDrawing();
    /// Culls and sorts what the world draws this frame into drawList, and fingerprints it and
    /// the overlays; returns the whole frame's fingerprint.
    std::uint64_t Fingerprint(Scene& scene);
    void CollectDrawList(Scene& scene, const Camera* camera);
    /// Draws the frame Fingerprint took; `fromBackdrop`: the still first layers come from the
    /// backdrop's texture, brought up to date (else every layer is drawn).
    void DrawFrame(Scene& scene, bool fromBackdrop);
    /// The first `count` layers of drawList in the backdrop's texture, drawn anew when asked;
    /// false when the texture cannot be had (the layers are then drawn as usual).
    bool ShowBackdrop(int count, bool redraw, const ScreenBox& repair, std::uint32_t clear);
    void DrawBackdropLayers(int count, std::uint32_t clear, const SDL_Rect* part);
    void DropBackdrop();
    /// True when the output's size changed.
    bool SyncScreenSize();
    /// A new SDL renderer on the same window after the device was lost; false when none could
    /// be had (then nothing draws).
    bool RebuildDevice();
    float WorldPixelsPerUnit(Scene& scene) const;
    void Close();
    static int WatchEvents(void* self, SDL_Event* event);

    RendererSettings settings;
    std::string error;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Surface* offscreen = nullptr;
    bool videoStarted = false;
    bool fullscreen = false;
    std::atomic<bool> fullscreenWanted = false;  // set by F11, applied on the next frame
    std::atomic<bool> deviceLost = false;        // set by a device reset, rebuilt next frame
    std::atomic<bool> windowHidden = false;      // minimised or hidden: nothing is drawn
    std::atomic<bool> mustDraw = true;           // the screen lost what it showed (exposed)
    bool drawingHeld = false;
    long deviceRebuilds = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    long presents = 0;
    Scene* lastScene = nullptr;
    Scene* preparedScene = nullptr;   // whose sprites are to be ready before they are drawn
    bool texturesPrepared = false;    // the current textures hold them
    float preparedPixelsPerUnit = 0;  // the camera's scale they were made at
    std::unique_ptr<SpriteTextures> textures;
    std::unique_ptr<TextCache> text;
    std::unique_ptr<SdlWorldCanvas> world;
    std::unique_ptr<SdlDraw2D> draw;
    std::vector<Overlay*> overlays;
    std::vector<RendererComponent*> drawList;  // reused every frame
    // what the last frame drew, and what the screen shows
    SignatureCanvas signature;
    SignatureDraw2D overlaySignature;
    std::vector<std::uint64_t> layerPrints;  // one per drawList entry
    std::vector<ScreenBox> layerBoxes;
    std::uint64_t framePrint = 0;
    std::uint64_t shownPrint = 0;
    long unchangedFrames = 0;
    long hiddenFrames = 0;
    double worldPixels = 0;
    bool frameSaving = true;
    // the still backdrop
    BackdropPlan backdrop;
    SDL_Texture* backdropTexture = nullptr;
    int backdropWidth = 0;
    int backdropHeight = 0;
    long backdropRedraws = 0;
    long backdropRepairs = 0;
    int backdropLayers = 0;
};

}  // namespace engine
