#pragma once
// SdlWorldCanvas: the world canvas on an SDL renderer: world points go through the camera into
// window pixels (y down) and become textured, tinted triangles.
#include <SDL.h>

#include <vector>

#include "engine/render/WorldCanvas.h"

namespace engine {

class Camera;
class SpriteTextures;

class SdlWorldCanvas : public WorldCanvas {
public:
    SdlWorldCanvas(SDL_Renderer* renderer, SpriteTextures& textures);

    /// Looks through `camera` onto an output of the given pixel size until the next Begin.
    void Begin(const Camera& camera, int width, int height);
    float PixelsPerUnit() const { return pixelsPerUnit; }

    void Quad(const Sprite* sprite, const std::array<Vec2, 4>& corners, Color color) override;
    void Ribbon(std::span<const Vec2> left, std::span<const Vec2> right,
                std::span<const Color> colors) override;

    static SDL_Color ToSdl(Color color);
    /// Draws a textured rectangle given by its picture corners (bottom-left, bottom-right,
    /// top-right, top-left, in window pixels) with a plain copy. False when the corners do not
    /// form a rectangle; true (drawing nothing) when it has no area.
    static bool CopyRectangle(SDL_Renderer* renderer, SDL_Texture* texture,
                              const SDL_FPoint corners[4], SDL_Color tint,
                              const SDL_Rect* source = nullptr);

private:
    SDL_FPoint ToPixels(Vec2 world) const;

    SDL_Renderer* renderer;
    SpriteTextures& textures;
    Vec2 eye{};
    Vec2 halfScreen{};
    float pixelsPerUnit = 1;
    std::vector<SDL_Vertex> vertices;  // ribbon scratch, reserved once
    std::vector<int> indices;
};

}  // namespace engine
