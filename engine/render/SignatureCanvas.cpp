/*
 * Reduces the quads and ribbons it receives to a hash of their pixel positions and colours, along
 * with a bounding box and a covered area. Begin sets the view that all three are computed from and
 * leaves the running results alone; Reset clears those, so it belongs between one component and
 * the next.
 */
#include "engine/render/SignatureCanvas.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlWorldCanvas.h"

namespace engine {

void SignatureCanvas::Begin(const Camera& camera, int w, int h) {
    eye = camera.GetEntity().Position().xy();
    pixelsPerUnit = SdlWorldCanvas::PixelsPerUnitFor(camera, h);
    width = static_cast<float>(w);
    height = static_cast<float>(h);
}

void SignatureCanvas::AddPoint(Vec2 world) {
    // Relative to the eye: a layer that rides along with the camera keeps its fingerprint.
    hash.AddPixels((world.x - eye.x) * pixelsPerUnit);
    hash.AddPixels((world.y - eye.y) * pixelsPerUnit);
}

ScreenBox SignatureCanvas::PixelBox(float left, float bottom, float right, float top) const {
    const float halfW = width * 0.5f, halfH = height * 0.5f;
    // World y points up and pixel y down, so the world top gives the smaller value. With a height
    // of 720, the eye at 0 and 100 pixels per unit, a top of 1 becomes 260 and a bottom of -1
    // becomes 460.
    return {halfW + (left - eye.x) * pixelsPerUnit, halfH - (top - eye.y) * pixelsPerUnit,
            halfW + (right - eye.x) * pixelsPerUnit, halfH - (bottom - eye.y) * pixelsPerUnit};
}

void SignatureCanvas::AddArea(const std::array<Vec2, 4>& corners) {
    float left = corners[0].x, right = left, bottom = corners[0].y, top = bottom;
    for (Vec2 c : corners) {
        left = std::min(left, c.x), right = std::max(right, c.x);
        bottom = std::min(bottom, c.y), top = std::max(top, c.y);
    }
    const ScreenBox drawn = PixelBox(left, bottom, right, top);
    // Area counts only the part inside the window, so a quad wholly outside adds 0, while the box
    // below keeps its full extent. A turned quad counts by its upright bounding box.
    area += drawn.Within({0, 0, width, height}).Area();
    box = box.Joined(drawn);
}

void SignatureCanvas::Quad(const Sprite* sprite, const std::array<Vec2, 4>& corners, Color color) {
    if (color.a <= 0) return;  // the real canvas draws nothing for it either
    hash.AddPointer(sprite);
    for (Vec2 corner : corners) AddPoint(corner);
    hash.AddColor(color);
    AddArea(corners);
}

void SignatureCanvas::Ribbon(std::span<const Vec2> left, std::span<const Vec2> right,
                             std::span<const Color> colors) {
    // Cut to the shortest span, as SdlWorldCanvas::PlanRibbon does, so surplus points that are not
    // drawn do not alter the hash.
    const std::size_t n = std::min({left.size(), right.size(), colors.size()});
    hash.Add(n);
    for (std::size_t i = 0; i < n; ++i) {
        AddPoint(left[i]);
        AddPoint(right[i]);
        hash.AddColor(colors[i]);
        const Vec2 a = left[i], b = right[i];
        box = box.Joined(PixelBox(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                  std::max(a.y, b.y)));
    }
}

}  // namespace engine
