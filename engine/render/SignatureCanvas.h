#pragma once
// SignatureCanvas: a world canvas that draws nothing and only fingerprints what it is asked to
// draw, in the window pixels the camera puts it at. The renderer runs every renderer component
// through it before drawing, to know whether the frame changed and which of the backdrop's
// layers stand as they stood.
#include "engine/render/DrawHash.h"
#include "engine/render/ScreenBox.h"
#include "engine/render/WorldCanvas.h"

namespace engine {

class Camera;

class SignatureCanvas : public WorldCanvas {
public:
    /// Looks through `camera` onto an output of the given pixel size, as the real canvas will.
    void Begin(const Camera& camera, int width, int height);
    /// Starts a new fingerprint (one per renderer component).
    void Reset() {
        hash.Reset();
        area = 0;
        box = {};
    }
    std::uint64_t Value() const { return hash.Value(); }
    /// The window pixels the quads since Reset cover (their boxes, cut to the window; overlaps
    /// counted twice): what drawing them costs in fill.
    double Area() const { return area; }
    /// The window pixels (y down) around everything drawn since Reset, ribbons included.
    const ScreenBox& Box() const { return box; }

    void Quad(const Sprite* sprite, const std::array<Vec2, 4>& corners, Color color) override;
    void Ribbon(std::span<const Vec2> left, std::span<const Vec2> right,
                std::span<const Color> colors) override;

private:
    void AddPoint(Vec2 world);
    void AddArea(const std::array<Vec2, 4>& corners);
    ScreenBox PixelBox(float left, float bottom, float right, float top) const;

    DrawHash hash;
    Vec2 eye{};
    float pixelsPerUnit = 1;
    float width = 0;
    float height = 0;
    double area = 0;
    ScreenBox box;
};

}  // namespace engine
