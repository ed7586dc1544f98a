#pragma once
// The app's own state: whether someone asked it to quit. The game loop checks the request
// between frames, so quitting never cuts a frame in half.
namespace engine {

class Application {
public:
    static void Quit();
    static bool QuitRequested();
    /// Forgets a request, for a new run in the same process.
    static void ClearQuit();
};

}  // namespace engine
