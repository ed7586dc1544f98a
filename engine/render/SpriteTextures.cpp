#include "engine/render/SpriteTextures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

SpriteTextures::SpriteTextures(SDL_Renderer* renderer_) : renderer(renderer_) {
    textures.reserve(512);
}

SpriteTextures::~SpriteTextures() {
    for (auto& [serial, texture] : textures)
        if (texture) SDL_DestroyTexture(texture);
    if (white) SDL_DestroyTexture(white);
}

void SpriteTextures::RasterSize(const Sprite& sprite, float pixelsPerUnit, int& width,
                                int& height) {
    const Vec2 size = sprite.Size();
    const float longest = std::max({size.x, size.y, 1e-3f});
    const float natural = longest * Sprite::SvgUnitsPerWorldUnit;
    float scale = std::max(pixelsPerUnit, std::min<float>(MinSide, natural) / longest);
    scale = std::min(scale, MaxSide / longest);
    width = std::max(1, static_cast<int>(std::lround(size.x * scale)));
    height = std::max(1, static_cast<int>(std::lround(size.y * scale)));
}

SDL_Texture* SpriteTextures::White() {
    if (white) return white;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 255, 255, 255, 255));
    white = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (white) SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    return white;
}

SDL_Texture* SpriteTextures::Get(const Sprite& sprite, float pixelsPerUnit) {
    if (sprite.IsPlain()) return White();
    auto it = textures.find(sprite.Serial());
    if (it != textures.end()) return it->second;
    SDL_Texture* texture = Make(sprite, pixelsPerUnit);
    textures.emplace(sprite.Serial(), texture);  // a failure is remembered too: reported once
    return texture;
}

SDL_Texture* SpriteTextures::Make(const Sprite& sprite, float pixelsPerUnit) {
    int width = 0, height = 0;
    RasterSize(sprite, pixelsPerUnit, width, height);
    SDL_RWops* source =
        SDL_RWFromConstMem(sprite.Svg().data(), static_cast<int>(sprite.Svg().size()));
    SDL_Surface* surface = source ? IMG_LoadSizedSVG_RW(source, width, height) : nullptr;
    if (source) SDL_RWclose(source);
    if (!surface) {
        Log::Fatal("sprite ", sprite.Path(), ": cannot be rasterised: ", IMG_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) {
        Log::Fatal("sprite ", sprite.Path(), ": no texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace engine
