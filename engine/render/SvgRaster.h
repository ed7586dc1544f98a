#pragma once
// SvgRaster: a sprite's SVG text turned into pixels of exactly the size asked for. SDL_image keeps
// a drawing's proportions and rounds its size up, so asking for 1646 x 411 px can bring back a
// picture 1644 px wide, which the renderer then stretches on every frame. Here the root element
// is first given the asked size and told to fill it, so the picture comes back at the
// whole-pixel size it is drawn at and copies 1:1. It touches no renderer: any thread may call it.
#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

class SvgRaster {
public:
    /// The drawing filling `width` x `height` pixels, in `format` (an SDL pixel format); null
    /// with `problem` set when the text cannot be rasterised.
    static SDL_Surface* Rasterise(std::string_view svg, int width, int height, std::uint32_t format,
                                  std::string& problem);
    /// The text with its root <svg> sized `width` x `height` and its drawing stretched to fill
    /// it (a viewBox is added from the old size when there was none). Unchanged when no root
    /// element can be found.
    static std::string Sized(std::string_view svg, int width, int height);
};

}  // namespace engine
