/*
 * Feeds each visible interface call into one hash, in the order the calls arrive, and draws
 * nothing. Begin restarts the hash for a frame, and Value then stands for all the calls since.
 * Measuring text leaves the hash untouched.
 */
#include "engine/render/SignatureDraw2D.h"

namespace engine {

namespace {
// What each call was, so that two different calls with the same numbers differ.
enum Call : std::uint64_t { Fill = 1, Picture, Text, Clip, Unclip };
}  // namespace

void SignatureDraw2D::Begin(int w, int h, Draw2D* measurer) {
    width = w;
    height = h;
    measure = measurer;
    hash.Reset();
    // The width takes the upper 32 bits and the height the lower. Widening w before the shift
    // keeps its bits, and the unsigned cast stops a negative h from spreading into the width.
    hash.Add(static_cast<std::uint64_t>(w) << 32 | static_cast<std::uint32_t>(h));
}

void SignatureDraw2D::AddRect(const PixelRect& rect) {
    hash.AddPixels(rect.x);
    hash.AddPixels(rect.y);
    hash.AddPixels(rect.w);
    hash.AddPixels(rect.h);
}

void SignatureDraw2D::FillRect(const PixelRect& rect, Color color) {
    if (color.a <= 0) return;
    hash.Add(Fill);
    AddRect(rect);
    hash.AddColor(color);
}

void SignatureDraw2D::DrawSprite(const Sprite& sprite, const PixelRect& rect, float degrees,
                                 Vec2 pivot, Color color, bool flipX, bool flipY, float fill) {
    if (color.a <= 0 || fill <= 0) return;
    hash.Add(Picture);
    // The sprite counts by its address, not by its contents.
    hash.AddPointer(&sprite);
    AddRect(rect);
    hash.AddFraction(degrees);
    hash.AddFraction(pivot.x);
    hash.AddFraction(pivot.y);
    hash.AddColor(color);
    // flipX is bit 0 and flipY bit 1, so both together give 3.
    hash.Add(static_cast<std::uint64_t>(flipX) | static_cast<std::uint64_t>(flipY) << 1);
    hash.AddFraction(fill);
}

void SignatureDraw2D::DrawText(std::string_view text, const PixelRect& rect, float pixelSize,
                               Color color, TextAlign align) {
    if (color.a <= 0) return;
    hash.Add(Text);
    hash.AddText(text);
    AddRect(rect);
    hash.AddFraction(pixelSize);
    hash.AddColor(color);
    hash.Add(static_cast<std::uint64_t>(align));
}

Vec2 SignatureDraw2D::MeasureText(std::string_view text, float pixelSize) {
    return measure ? measure->MeasureText(text, pixelSize) : Vec2{};
}

void SignatureDraw2D::PushClip(const PixelRect& rect) {
    // Clips are hashed as well, since moving one changes what shows even when the draws inside it
    // stay the same.
    hash.Add(Clip);
    AddRect(rect);
}

void SignatureDraw2D::PopClip() {
    hash.Add(Unclip);
}

}  // namespace engine
