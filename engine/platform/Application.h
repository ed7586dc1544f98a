#pragma once
// The app's own state: whether someone asked it to quit, and whether the player wants the window
// to fill the screen. The game loop checks the quit request between frames, so quitting never
// cuts a frame in half; the renderer applies the fullscreen wish at its next frame (a headless
// run has no window and only keeps the wish).
namespace engine {

class Application {
public:
    static void Quit();
    static bool QuitRequested();
    /// Forgets a request, for a new run in the same process.
    static void ClearQuit();

    /// Asks for the window to fill the desktop (true) or to be a window again (false).
    static void SetFullscreen(bool on);
    /// The wish last made (false until one is).
    static bool Fullscreen();
};

}  // namespace engine
