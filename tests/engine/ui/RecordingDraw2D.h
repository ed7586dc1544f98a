/*
 * Stands in for a real surface in UI tests: every drawing and clipping call is appended to one
 * list in arrival order, and nothing is rasterised. A test builds it with a window size, passes it
 * to the UI's drawing pass, then reads kinds, order and arguments from the list. One record type
 * serves all kinds, so fields a kind does not use keep their defaults.
 */
#pragma once
// A drawing surface that remembers what it was asked to draw, for checking the UI's output.
#include <string>
#include <vector>

#include "engine/render/Draw2D.h"

namespace uitest {

struct DrawCall {
    enum class Kind { Fill, Sprite, Text, PushClip, PopClip };
    Kind What = Kind::Fill;
    engine::PixelRect Rect;
    engine::Color Color;
    const engine::Sprite* Sprite = nullptr;
    float Degrees = 0;
    engine::Vec2 Pivot;
    float Fill = 1;
    std::string Text;
    float PixelSize = 0;
};

class RecordingDraw2D : public engine::Draw2D {
public:
    RecordingDraw2D(int width, int height) : width(width), height(height) {}

    int Width() const override { return width; }
    int Height() const override { return height; }
    void FillRect(const engine::PixelRect& rect, engine::Color color) override {
        DrawCall& c = Add(DrawCall::Kind::Fill, rect);
        c.Color = color;
    }
    // The flips are accepted but not recorded, so a test cannot check mirroring through this
    // class.
    void DrawSprite(const engine::Sprite& sprite, const engine::PixelRect& rect, float degrees,
                    engine::Vec2 pivot, engine::Color color, bool flipX, bool flipY,
                    float fill) override {
        DrawCall& c = Add(DrawCall::Kind::Sprite, rect);
        c.Color = color;
        // Only the address is kept, so the sprite must outlive any check that looks through it.
        c.Sprite = &sprite;
        c.Degrees = degrees;
        c.Pivot = pivot;
        c.Fill = fill;
    }
    void DrawText(std::string_view text, const engine::PixelRect& rect, float pixelSize,
                  engine::Color color, engine::TextAlign align) override {
        DrawCall& c = Add(DrawCall::Kind::Text, rect);
        c.Color = color;
        // Copied because a string_view may point at text that is gone by the time the test reads
        // the record.
        c.Text = std::string(text);
        c.PixelSize = pixelSize;
    }
    // Three characters at size 20 measure 60 x 20; an empty text is 0 wide but keeps its height.
    engine::Vec2 MeasureText(std::string_view text, float pixelSize) override {
        // Every letter as wide as it is high: enough to check fitting.
        return {static_cast<float>(text.size()) * pixelSize, pixelSize};
    }
    void PushClip(const engine::PixelRect& rect) override { Add(DrawCall::Kind::PushClip, rect); }
    // Recorded with an empty rectangle, so pushes and pops can be matched up by position in the
    // list.
    void PopClip() override { Add(DrawCall::Kind::PopClip, {}); }

    std::vector<DrawCall> Calls;

private:
    // The reference is good only until the next Add, since the vector may move its records when it
    // grows; callers fill it in at once.
    DrawCall& Add(DrawCall::Kind what, const engine::PixelRect& rect) {
        DrawCall& c = Calls.emplace_back();
        c.What = what;
        c.Rect = rect;
        return c;
    }
    int width, height;
};

}  // namespace uitest
