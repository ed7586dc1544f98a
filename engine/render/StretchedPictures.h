#pragma once
// StretchedPictures: large pictures drawn stretched or mirrored (a vignette and speed lines over
// the whole screen, the tree line's mirrored tile), each stretched or mirrored once into a
// texture of the size it is drawn at, so that a frame copies it 1:1. SDL's software renderer
// otherwise stretches or mirrors such a picture through temporary surfaces of its size on every
// frame it shows.
//
// A few are kept (the last used go first when more are asked for); all are forgotten whenever
// the sprite textures change, since they are made from them.
#include <SDL.h>

#include <array>

namespace engine {

class StretchedPictures {
public:
    static constexpr int Kept = 4;
    /// The least share of the screen a picture must cover to be kept stretched.
    static constexpr double LeastCover = 0.25;

    explicit StretchedPictures(SDL_Renderer* renderer);
    ~StretchedPictures();
    StretchedPictures(const StretchedPictures&) = delete;
    StretchedPictures& operator=(const StretchedPictures&) = delete;

    /// `picture` stretched whole to `width` x `height` pixels (and mirrored as `flip` says), made
    /// now if need be; null when no texture can be made (then it is drawn as before).
    SDL_Texture* Get(SDL_Texture* picture, int width, int height,
                     SDL_RendererFlip flip = SDL_FLIP_NONE);
    void Forget();
    long Made() const { return made; }

private:
    struct Entry {
        SDL_Texture* Picture = nullptr;
        int Width = 0;
        int Height = 0;
        SDL_RendererFlip Flip = SDL_FLIP_NONE;
        SDL_Texture* Stretched = nullptr;
        long LastUse = 0;
    };
    SDL_Texture* Make(SDL_Texture* picture, int width, int height, SDL_RendererFlip flip);

    SDL_Renderer* renderer;
    std::array<Entry, Kept> entries{};
    long uses = 0;
    long made = 0;
};

}  // namespace engine
