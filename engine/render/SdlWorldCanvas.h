#pragma once
// SdlWorldCanvas: the world canvas on an SDL renderer: world points go through the camera into
// window pixels (y down) and become textured, tinted copies of the sprites' pictures.
//
// Each quad is first planned (which texture, which SDL call, which box) and then issued; the
// bare-SDL benchmark replays the planned calls, so it makes exactly the calls the game makes.
#include <SDL.h>

#include <span>
#include <vector>

#include "engine/render/WorldCanvas.h"

namespace engine {

class Camera;
class SpriteTextures;

class SdlWorldCanvas : public WorldCanvas {
public:
    /// One textured quad as SDL is asked to draw it: a plain copy (SDL_RenderCopyF) for upright
    /// rectangles, a turned or mirrored copy (SDL_RenderCopyExF) for the others, and two
    /// triangles (SDL_RenderGeometry) for sheared quads.
    struct DrawCall {
        enum class Kind { Copy, TurnedCopy, Triangles };
        Kind How = Kind::Copy;
        SDL_Texture* Texture = nullptr;
        SDL_Color Tint{};
        SDL_FRect Box{};
        double Angle = 0;
        SDL_RendererFlip Flip = SDL_FLIP_NONE;
        SDL_Vertex Corners[4]{};
    };

    SdlWorldCanvas(SDL_Renderer* renderer, SpriteTextures& textures);

    /// Looks through `camera` onto an output of the given pixel size until the next Begin.
    void Begin(const Camera& camera, int width, int height);
    float PixelsPerUnit() const { return pixelsPerUnit; }
    /// Screen pixels per world unit for `camera` on an output `height` pixels tall.
    static float PixelsPerUnitFor(const Camera& camera, int height);

    void Quad(const Sprite* sprite, const std::array<Vec2, 4>& corners, Color color) override;
    void Ribbon(std::span<const Vec2> left, std::span<const Vec2> right,
                std::span<const Color> colors) override;

    /// How Quad draws the sprite; false when it draws nothing.
    bool PlanQuad(const Sprite* sprite, const std::array<Vec2, 4>& corners, Color color,
                  DrawCall& call);
    /// The triangles Ribbon draws (valid until the next ribbon); false when it draws nothing.
    bool PlanRibbon(std::span<const Vec2> left, std::span<const Vec2> right,
                    std::span<const Color> colors, std::span<const SDL_Vertex>& vertices,
                    std::span<const int>& indices);
    /// Makes the SDL calls of one planned quad.
    static void Issue(SDL_Renderer* renderer, const DrawCall& call,
                      const SDL_Rect* source = nullptr);

    static SDL_Color ToSdl(Color color);
    /// Plans a textured rectangle given by its picture corners (bottom-left, bottom-right,
    /// top-right, top-left, in window pixels) as a copy. False when the corners do not form a
    /// rectangle; true with an empty box when it has no area.
    static bool PlanRectangle(SDL_Texture* texture, const SDL_FPoint corners[4], SDL_Color tint,
                              const SDL_Rect* source, DrawCall& call);
    /// Plans and issues a rectangle; false (drawing nothing) when the corners do not form one.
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
