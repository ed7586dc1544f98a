#pragma once
// SignatureDraw2D: the interface's drawing surface that draws nothing and only fingerprints what
// the overlays ask for, so the renderer knows whether the interface changed since the frame on
// the screen. Text is measured by the real surface.
#include "engine/render/Draw2D.h"
#include "engine/render/DrawHash.h"

namespace engine {

class SignatureDraw2D : public Draw2D {
public:
    /// A new fingerprint for an output of this size; `measure` answers MeasureText.
    void Begin(int width, int height, Draw2D* measure);
    std::uint64_t Value() const { return hash.Value(); }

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

private:
    void AddRect(const PixelRect& rect);

    DrawHash hash;
    Draw2D* measure = nullptr;
    int width = 0;
    int height = 0;
};

}  // namespace engine
