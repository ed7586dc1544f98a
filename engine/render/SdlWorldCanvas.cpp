#include "engine/render/SdlWorldCanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteTextures.h"
#include "engine/render/TrailRenderer.h"

namespace engine {

namespace {

Uint8 Channel(float v) {
    return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f);
}

float Distance(SDL_FPoint a, SDL_FPoint b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

/// The box from its edges rounded to whole pixels. Pictures laid edge to edge (backdrop tiles,
/// platforms) share an edge, so they meet on one pixel column: rounding each box's corner and
/// keeping its texture's width left a one-pixel seam or overlap wherever the fractions fell
/// apart. The width comes out the texture's or one pixel off it.
SDL_FRect SnapEdges(SDL_FRect box) {
    const float left = std::round(box.x), right = std::round(box.x + box.w);
    const float top = std::round(box.y), bottom = std::round(box.y + box.h);
    return {left, top, right - left, bottom - top};
}

}  // namespace

SdlWorldCanvas::SdlWorldCanvas(SDL_Renderer* renderer_, SpriteTextures& textures_)
    : renderer(renderer_), textures(textures_) {
    vertices.reserve(2 * (TrailRenderer::MaxPoints + 1));
    indices.reserve(6 * TrailRenderer::MaxPoints);
}

SDL_Color SdlWorldCanvas::ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

float SdlWorldCanvas::PixelsPerUnitFor(const Camera& camera, int height) {
    const float size = std::max(camera.OrthographicSize, 1e-4f);
    return static_cast<float>(height) / (2.0f * size);
}

void SdlWorldCanvas::Begin(const Camera& camera, int width, int height) {
    eye = camera.GetEntity().Position().xy();
    halfScreen = {width * 0.5f, height * 0.5f};
    pixelsPerUnit = PixelsPerUnitFor(camera, height);
}

SDL_FPoint SdlWorldCanvas::ToPixels(Vec2 world) const {
    return {halfScreen.x + (world.x - eye.x) * pixelsPerUnit,
            halfScreen.y - (world.y - eye.y) * pixelsPerUnit};
}

bool SdlWorldCanvas::PlanRectangle(SDL_Texture* texture, const SDL_FPoint corners[4],
                                   SDL_Color tint, const SDL_Rect* source, DrawCall& call) {
    // Rectangles (turned or mirrored, not sheared) go through the plain copy, which every SDL
    // renderer draws exactly; the software triangle filler smears large, partly off-screen quads.
    const float ax = corners[1].x - corners[0].x, ay = corners[1].y - corners[0].y;
    const float bx = corners[3].x - corners[0].x, by = corners[3].y - corners[0].y;
    const float width = std::sqrt(ax * ax + ay * ay), height = std::sqrt(bx * bx + by * by);
    call.Texture = texture;
    call.Tint = tint;
    call.How = DrawCall::Kind::Copy;
    if (width < 1e-3f || height < 1e-3f) {  // no area: nothing to draw
        call.Box = {};
        return true;
    }
    if (std::fabs(ax * bx + ay * by) > 1e-3f * width * height) return false;  // sheared
    const float cx = (corners[0].x + corners[2].x) * 0.5f,
                cy = (corners[0].y + corners[2].y) * 0.5f;
    call.Box = {cx - width * 0.5f, cy - height * 0.5f, width, height};
    // A box within a pixel of the texture's own size is drawn on whole pixels, so a texture made
    // at the size it is drawn at copies 1:1 instead of being stretched by a fraction of a pixel.
    int tw = 0, th = 0;
    if (!source && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 &&
        std::fabs(width - static_cast<float>(tw)) < 1 &&
        std::fabs(height - static_cast<float>(th)) < 1) {
        if (std::fabs(ay) < 1e-3f * width)
            call.Box = SnapEdges(call.Box);
        else
            call.Box = {std::round(call.Box.x), std::round(call.Box.y), static_cast<float>(tw),
                        static_cast<float>(th)};
    }
    // The picture's up is screen up (negative y) unless the quad is mirrored.
    const bool mirrored = ax * by - ay * bx > 0;
    call.Angle = std::atan2(ay, ax) * Rad2Deg;
    call.Flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    if (std::fabs(call.Angle) >= 1e-3 || mirrored) call.How = DrawCall::Kind::TurnedCopy;
    return true;
}

void SdlWorldCanvas::Issue(SDL_Renderer* renderer, const DrawCall& call, const SDL_Rect* source) {
    static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    switch (call.How) {
        case DrawCall::Kind::Copy:
        case DrawCall::Kind::TurnedCopy:
            if (call.Box.w <= 0 || call.Box.h <= 0) return;
            SDL_SetTextureColorMod(call.Texture, call.Tint.r, call.Tint.g, call.Tint.b);
            SDL_SetTextureAlphaMod(call.Texture, call.Tint.a);
            if (call.How == DrawCall::Kind::Copy)
                SDL_RenderCopyF(renderer, call.Texture, source, &call.Box);
            else
                SDL_RenderCopyExF(renderer, call.Texture, source, &call.Box, call.Angle, nullptr,
                                  call.Flip);
            SDL_SetTextureColorMod(call.Texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(call.Texture, 255);
            return;
        case DrawCall::Kind::Triangles:
            SDL_RenderGeometry(renderer, call.Texture, call.Corners, 4, order, 6);
            return;
    }
}

bool SdlWorldCanvas::CopyRectangle(SDL_Renderer* renderer, SDL_Texture* texture,
                                   const SDL_FPoint corners[4], SDL_Color tint,
                                   const SDL_Rect* source) {
    DrawCall call;
    if (!PlanRectangle(texture, corners, tint, source, call)) return false;
    Issue(renderer, call, source);
    return true;
}

bool SdlWorldCanvas::PlanQuad(const Sprite* sprite, const std::array<Vec2, 4>& corners, Color color,
                              DrawCall& call) {
    if (color.a <= 0) return false;
    SDL_FPoint at[4];
    for (int i = 0; i < 4; ++i) at[i] = ToPixels(corners[i]);
    // The picture made at the whole-pixel size of this quad, when there is one.
    const int width = static_cast<int>(std::lround(Distance(at[0], at[1])));
    const int height = static_cast<int>(std::lround(Distance(at[0], at[3])));
    SDL_Texture* texture =
        sprite ? textures.ForSize(*sprite, width, height, pixelsPerUnit) : textures.White();
    if (!texture) return false;
    const SDL_Color tint = ToSdl(color);
    if (PlanRectangle(texture, at, tint, nullptr, call)) return call.Box.w > 0;
    static constexpr SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    call.How = DrawCall::Kind::Triangles;
    for (int i = 0; i < 4; ++i) call.Corners[i] = {at[i], tint, uv[i]};
    return true;
}

void SdlWorldCanvas::Quad(const Sprite* sprite, const std::array<Vec2, 4>& corners, Color color) {
    DrawCall call;
    if (PlanQuad(sprite, corners, color, call)) Issue(renderer, call);
}

bool SdlWorldCanvas::PlanRibbon(std::span<const Vec2> left, std::span<const Vec2> right,
                                std::span<const Color> colors,
                                std::span<const SDL_Vertex>& ribbonVertices,
                                std::span<const int>& ribbonIndices) {
    const std::size_t n = std::min({left.size(), right.size(), colors.size()});
    if (n < 2) return false;
    vertices.clear();
    indices.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const SDL_Color tint = ToSdl(colors[i]);
        vertices.push_back({ToPixels(left[i]), tint, {0, 0}});
        vertices.push_back({ToPixels(right[i]), tint, {0, 1}});
    }
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        const int a = 2 * i;
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    ribbonVertices = vertices;
    ribbonIndices = indices;
    return true;
}

void SdlWorldCanvas::Ribbon(std::span<const Vec2> left, std::span<const Vec2> right,
                            std::span<const Color> colors) {
    std::span<const SDL_Vertex> v;
    std::span<const int> i;
    if (!PlanRibbon(left, right, colors, v, i)) return;
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), i.data(),
                       static_cast<int>(i.size()));
}

}  // namespace engine
