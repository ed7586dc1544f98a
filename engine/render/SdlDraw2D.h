#pragma once
// SdlDraw2D: the UI's drawing surface on an SDL renderer (window or headless surface).
#include <SDL.h>

#include <array>

#include "engine/render/Draw2D.h"
#include "engine/render/StretchedPictures.h"

namespace engine {

class SpriteTextures;
class TextCache;

class SdlDraw2D : public Draw2D {
public:
    static constexpr int MaxClipDepth = 32;

    SdlDraw2D(SDL_Renderer* renderer, SpriteTextures& textures, TextCache& text);

    /// A new frame on an output of this size; sprites are drawn from their own textures at
    /// `pixelsPerUnit`. Clears the clip stack.
    void Begin(int width, int height, float pixelsPerUnit);

    int Width() const override { return width; }
    int Height() const override { return height; }
    void FillRect(const PixelRect& rect, Color color) override;
    void DrawSprite(const Sprite& sprite, const PixelRect& rect, float degrees, Vec2 pivot,
                    Color color, bool flipX = false, bool flipY = false, float fill = 1) override;
    void DrawText(std::string_view text, const PixelRect& rect, float pixelSize, Color color,
                  TextAlign align) override;
    Vec2 MeasureText(std::string_view text, float pixelSize) override;
    void PushClip(const PixelRect& rect) override;
    void PopClip() override;

    /// Forgets the pictures kept stretched (the sprite textures they were made from changed).
    void ForgetStretched() { stretched.Forget(); }
    const StretchedPictures& Stretched() const { return stretched; }

private:
    /// Draws a large upright picture from its copy stretched to the rect; false when it is not
    /// one (or no copy can be had).
    bool DrawStretched(SDL_Texture* texture, const PixelRect& rect, Color color);
    void ApplyClip();
    bool ClippedAway() const;

    SDL_Renderer* renderer;
    SpriteTextures& textures;
    TextCache& text;
    int width = 0;
    int height = 0;
    float pixelsPerUnit = 1;
    std::array<SDL_Rect, MaxClipDepth> clips{};
    int depth = 0;  // may exceed MaxClipDepth: the deeper clips reuse the innermost kept one
    StretchedPictures stretched;
};

}  // namespace engine
