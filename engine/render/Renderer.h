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
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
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
    /// How often the renderer was made again after the graphics device was lost.
    long DeviceRebuilds() const { return deviceRebuilds; }
    /// The SDL renderer drawing the frames ("software", "opengl", ...); empty while none does.
    std::string DriverName() const;

    /// Draws the world as the main renderer would: sorted, culled to the camera's view when a
    /// camera is given. Public so the order can be checked without a screen.
    void DrawWorld(Scene& scene, WorldCanvas& canvas, const Camera* camera);
    /// The UI's surface for measuring text, or null while nothing draws.
    Draw2D* Surface();

private:
    bool OpenWindow();
    /// Brings the window in line with Application::Fullscreen().
    void ApplyFullscreen();
    bool OpenOffscreen();
    void CreateDrawing();
    void DrawFrame(Scene& scene);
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
};

}  // namespace engine
