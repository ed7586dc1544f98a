#pragma once
// SpriteTextures: the textures of one SDL renderer, one per sprite, rasterised from the SVG the
// first time the sprite is drawn and kept until the renderer goes. A sprite whose SVG cannot be
// rasterised is reported once and then skipped.
#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Sprite;

class SpriteTextures {
public:
    /// Textures are never smaller than this on their longer side (unless the drawing itself is),
    /// so sprites the UI blows up stay crisp; and never larger than MaxSide.
    static constexpr int MinSide = 256;
    static constexpr int MaxSide = 4096;

    explicit SpriteTextures(SDL_Renderer* renderer);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// The sprite's texture, made at `pixelsPerUnit` on first use; null when it cannot be made.
    SDL_Texture* Get(const Sprite& sprite, float pixelsPerUnit);
    /// A white texture for plain colours.
    SDL_Texture* White();
    std::size_t Count() const { return textures.size(); }

    /// Pixel size a sprite is rasterised at.
    static void RasterSize(const Sprite& sprite, float pixelsPerUnit, int& width, int& height);

private:
    SDL_Texture* Make(const Sprite& sprite, float pixelsPerUnit);

    SDL_Renderer* renderer;
    std::unordered_map<std::uint64_t, SDL_Texture*> textures;
    SDL_Texture* white = nullptr;
};

}  // namespace engine
