#pragma once
// The screen's size in pixels and its density, set by the renderer (or the --size option) and
// read by game code, which scales distances such as the flick length by the screen height.
namespace engine {

class Screen {
public:
    static constexpr int DefaultWidth = 1600;
    static constexpr int DefaultHeight = 900;
    static constexpr float DefaultDpi = 160.0f;

    static int Width();
    static int Height();
    /// Pixels per inch.
    static float Dpi();

    /// Sizes that are not positive are ignored: a minimised window reports 0 x 0 and the game
    /// must not divide by it.
    static void SetSize(int width, int height);
    static void SetDpi(float dpi);
    /// Back to 1600 x 900 at 160 dpi.
    static void Reset();
};

}  // namespace engine
