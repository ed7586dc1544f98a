#include "engine/render/SdlWorldCanvas.h"

#include <algorithm>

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

void SdlWorldCanvas::Quad(const Sprite* sprite, const std::array<Vec2, 4>& corners, Color color) {
    if (color.a <= 0) return;
    SDL_Texture* texture = sprite ? textures.Get(*sprite, pixelsPerUnit) : textures.White();
    if (!texture) return;
    const SDL_Color tint = ToSdl(color);
    static constexpr SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = {ToPixels(corners[i]), tint, uv[i]};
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
