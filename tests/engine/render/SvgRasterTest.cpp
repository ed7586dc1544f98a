// Pictures come back at exactly the whole-pixel size asked for, filled edge to edge: SDL_image on
// its own keeps the drawing's proportions and rounds up, which left the backdrops a pixel or two
// off their drawn size and stretched on every frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/render/SvgRaster.h"

using namespace engine;

namespace {

struct Case {
    const char* what;
    std::string svg;
    int width;
    int height;
};

std::string Filled(const std::string& root) {
    return root +
           R"(<rect x="-100000" y="-100000" width="200000" height="200000" fill="#ff0000"/></svg>)";
}

Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

TEST(SvgRasterTest, PicturesComeBackAtTheAskedSizeFilledToTheEdges) {
    const Case cases[] = {
        // The backdrop hills at 25.7 pixels per unit: 1646.x wide, 411.x high.
        {"hills",
         Filled(
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="6400" height="1600" viewBox="0 0 6400 1600">)"),
         1646, 411},
        // A ground piece whose width SDL_image alone rounds up to 1441.
        {"ground",
         Filled(
             R"(<svg xmlns="http://www.w3.org/2000/svg" width="5600" height="2060" viewBox="0 0 5600 2060" data-pivot="0 0.970874">)"),
         1440, 530},
        {"size in px, no viewBox",
         Filled(R"(<svg xmlns="http://www.w3.org/2000/svg" width="300px" height="100px">)"), 77,
         26},
        {"viewBox only", Filled(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40">)"),
         10, 11},
        {"declaration, comment and its own aspect rule",
         "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\"> -->\n" +
             Filled(
                 R"(<svg xmlns='http://www.w3.org/2000/svg' preserveAspectRatio="xMidYMid meet" width='280' height='300'>)"),
         72, 77},
    };
    for (const Case& c : cases) {
        std::string problem;
        SDL_Surface* s =
            SvgRaster::Rasterise(c.svg, c.width, c.height, SDL_PIXELFORMAT_ARGB8888, problem);
        ASSERT_NE(s, nullptr) << c.what << ": " << problem;
        EXPECT_EQ(s->w, c.width) << c.what;
        EXPECT_EQ(s->h, c.height) << c.what;
        EXPECT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888) << c.what;
        // Stretched to fill, not fitted inside with empty bands along two sides.
        for (int x : {0, c.width - 1})
            for (int y : {0, c.height - 1})
                EXPECT_EQ(PixelAt(s, x, y), 0xffff0000u) << c.what << " at " << x << "," << y;
        SDL_FreeSurface(s);
    }
}

TEST(SvgRasterTest, OnlyTheRootIsResizedAndBrokenTextStaysAsItWas) {
    const std::string svg =
        R"(<svg width="10" height="20"><svg width="5" height="5"/><rect width="10"/></svg>)";
    const std::string sized = SvgRaster::Sized(svg, 30, 60);
    EXPECT_EQ(
        sized,
        R"(<svg viewBox="0 0 10 20" width="30" height="60" preserveAspectRatio="none"><svg width="5" height="5"/><rect width="10"/></svg>)");
    for (const char* broken : {"", "no markup", "<g><svg width=\"1\"/></g>", "<svg width=\"1"})
        EXPECT_EQ(SvgRaster::Sized(broken, 4, 4), broken);
    std::string problem;
    EXPECT_EQ(SvgRaster::Rasterise("<nonsense", 8, 8, SDL_PIXELFORMAT_ARGB8888, problem), nullptr);
    EXPECT_FALSE(problem.empty());
}

}  // namespace
