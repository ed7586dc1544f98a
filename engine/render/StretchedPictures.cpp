/*
 * Keeps a small cache of stretched copies, keyed by source texture and size. Get returns a match
 * or has Make render one, which then replaces the entry used longest ago. The keys are bare
 * pointers, so Forget has to run when sources are destroyed, or a new texture at the same address
 * would match an old copy.
 */
#include "engine/render/StretchedPictures.h"

#include <SDL.h>

namespace engine {

StretchedPictures::StretchedPictures(SDL_Renderer* r) : renderer(r) {}

StretchedPictures::~StretchedPictures() {
    Forget();
}

void StretchedPictures::Forget() {
    for (Entry& e : entries) {
        if (e.Stretched) SDL_DestroyTexture(e.Stretched);
        e = {};
    }
}

SDL_Texture* StretchedPictures::Get(SDL_Texture* picture, int width, int height) {
    ++uses;
    Entry* oldest = &entries[0];
    for (Entry& e : entries) {
        if (e.Stretched && e.Picture == picture && e.Width == width && e.Height == height) {
            e.LastUse = uses;
            return e.Stretched;
        }
        // An empty entry has LastUse 0, below any real use, so it is filled before a copy is
        // replaced.
        if (e.LastUse < oldest->LastUse) oldest = &e;
    }
    SDL_Texture* stretched = Make(picture, width, height);
    if (!stretched) return nullptr;
    // The old copy goes only after the new one exists, so a failed Make leaves the cache as it
    // was.
    if (oldest->Stretched) SDL_DestroyTexture(oldest->Stretched);
    *oldest = {picture, width, height, stretched, uses};
    ++made;
    return stretched;
}

SDL_Texture* StretchedPictures::Make(SDL_Texture* picture, int width, int height) {
    if (!SDL_RenderTargetSupported(renderer)) return nullptr;
    SDL_Texture* stretched = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                               SDL_TEXTUREACCESS_TARGET, width, height);
    if (!stretched) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, stretched) != 0) {
        SDL_DestroyTexture(stretched);
        return nullptr;
    }
    // The picture's own colours and coverage, stretched as a draw would stretch them; the tint
    // and the blending come when the stretched copy is drawn.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(picture, &blend);
    // Without blending, the picture's alpha is written as it is instead of being mixed with the
    // new texture's undefined contents.
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture, 255);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_SetTextureBlendMode(picture, blend);
    SDL_SetRenderTarget(renderer, target);
    SDL_SetTextureBlendMode(stretched, SDL_BLENDMODE_BLEND);
    // Drawn at its own size, the copy needs no smoothing.
    SDL_SetTextureScaleMode(stretched, SDL_ScaleModeNearest);
    return stretched;
}

}  // namespace engine
