#pragma once
// RasterJob: one sprite picture to rasterise at one whole-pixel size, self-contained (it keeps
// its own copy of the SVG text) so that it can run on any thread and outlive the sprite.
#include <cstdint>
#include <string>

struct SDL_Surface;

namespace engine {

class RasterJob {
public:
    std::uint64_t Key = 0;  // the texture it becomes (SpriteTextures' key)
    std::string Path;       // the sprite's resource path, for the problem line
    std::string Svg;
    int Width = 0;
    int Height = 0;
    std::uint32_t Format = 0;  // the pixel format the renderer's textures take
    unsigned Generation = 0;   // which set of textures asked for it
    bool DrawnSize = false;    // asked for because the sprite was drawn at this size a while

    SDL_Surface* Surface = nullptr;  // the result; whoever takes it frees it
    std::string Problem;             // why there is no result

    /// Rasterises into Surface (or sets Problem).
    void Run();
};

}  // namespace engine
