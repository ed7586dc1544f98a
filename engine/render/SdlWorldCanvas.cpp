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

}  // namespace

SdlWorldCanvas::SdlWorldCanvas(SDL_Renderer* renderer_, SpriteTextures& textures_)
    : renderer(renderer_), textures(textures_) {
    vertices.reserve(2 * (TrailRenderer::MaxPoints + 1));
    indices.reserve(6 * TrailRenderer::MaxPoints);
}

SDL_Color SdlWorldCanvas::ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

void SdlWorldCanvas::Begin(const Camera& camera, int width, int height) {
    eye = camera.GetEntity().Position().xy();
    halfScreen = {width * 0.5f, height * 0.5f};
    const float size = std::max(camera.OrthographicSize, 1e-4f);
    pixelsPerUnit = static_cast<float>(height) / (2.0f * size);
}

SDL_FPoint SdlWorldCanvas::ToPixels(Vec2 world) const {
    return {halfScreen.x + (world.x - eye.x) * pixelsPerUnit,
            halfScreen.y - (world.y - eye.y) * pixelsPerUnit};
}

bool SdlWorldCanvas::CopyRectangle(SDL_Renderer* renderer, SDL_Texture* texture,
                                   const SDL_FPoint corners[4], SDL_Color tint,
                                   const SDL_Rect* source) {
    // Rectangles (turned or mirrored, not sheared) go through the plain copy, which every SDL
    // renderer draws exactly; the software triangle filler smears large, partly off-screen quads.
    const float ax = corners[1].x - corners[0].x, ay = corners[1].y - corners[0].y;
    const float bx = corners[3].x - corners[0].x, by = corners[3].y - corners[0].y;
    const float width = std::sqrt(ax * ax + ay * ay), height = std::sqrt(bx * bx + by * by);
    if (width < 1e-3f || height < 1e-3f) return true;  // no area: nothing to draw
    if (std::fabs(ax * bx + ay * by) > 1e-3f * width * height) return false;  // sheared
    const float cx = (corners[0].x + corners[2].x) * 0.5f,
                cy = (corners[0].y + corners[2].y) * 0.5f;
    SDL_FRect box{cx - width * 0.5f, cy - height * 0.5f, width, height};
    // A box within a pixel of the texture's own size is drawn at that size on whole pixels:
    // the software renderer would otherwise stretch every large backdrop by a fraction.
    int tw = 0, th = 0;
    if (!source && SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 &&
        std::fabs(width - static_cast<float>(tw)) < 1 && std::fabs(height - static_cast<float>(th)) < 1)
        box = {std::round(box.x), std::round(box.y), static_cast<float>(tw), static_cast<float>(th)};
    // The picture's up is screen up (negative y) unless the quad is mirrored.
    const bool mirrored = ax * by - ay * bx > 0;
    const double angle = std::atan2(ay, ax) * Rad2Deg;
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    if (std::fabs(angle) < 1e-3 && !mirrored)
        SDL_RenderCopyF(renderer, texture, source, &box);
    else
        SDL_RenderCopyExF(renderer, texture, source, &box, angle, nullptr,
                          mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    return true;
}

void SdlWorldCanvas::Quad(const Sprite* sprite, const std::array<Vec2, 4>& corners, Color color) {
    if (color.a <= 0) return;
    SDL_Texture* texture = sprite ? textures.Get(*sprite, pixelsPerUnit) : textures.White();
    if (!texture) return;
    const SDL_Color tint = ToSdl(color);
    SDL_FPoint at[4];
    for (int i = 0; i < 4; ++i) at[i] = ToPixels(corners[i]);
    if (CopyRectangle(renderer, texture, at, tint)) return;
    static constexpr SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = {at[i], tint, uv[i]};
    static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer, texture, quad, 4, order, 6);
}

void SdlWorldCanvas::Ribbon(std::span<const Vec2> left, std::span<const Vec2> right,
                            std::span<const Color> colors) {
    const std::size_t n = std::min({left.size(), right.size(), colors.size()});
    if (n < 2) return;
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
    SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

}  // namespace engine
