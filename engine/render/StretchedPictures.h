#pragma once
// StretchedPictures: large interface pictures stretched over much of the screen (a vignette,
// speed lines), each stretched once into a texture of the size it is drawn at, so that a frame
// copies it 1:1. SDL's software renderer otherwise stretches such a picture through a temporary
// surface of the screen's size on every frame it shows.
//
// A few are kept (the last used go first when more are asked for); all are forgotten whenever
// the sprite textures change, since they are made from them.
#include <array>

struct SDL_Renderer;
struct SDL_Texture;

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

    /// `picture` stretched whole to `width` x `height` pixels, made now if need be; null when no
    /// texture can be made (then it is drawn stretched as before).
    SDL_Texture* Get(SDL_Texture* picture, int width, int height);
    void Forget();
    long Made() const { return made; }

private:
    struct Entry {
        SDL_Texture* Picture = nullptr;
        int Width = 0;
        int Height = 0;
        SDL_Texture* Stretched = nullptr;
        long LastUse = 0;
    };
    SDL_Texture* Make(SDL_Texture* picture, int width, int height);

    SDL_Renderer* renderer;
    std::array<Entry, Kept> entries{};
    long uses = 0;
    long made = 0;
};

}  // namespace engine
