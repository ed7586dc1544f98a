#pragma once
// SpriteTextures: the textures of one SDL renderer, rasterised from the sprites' SVG and kept
// until the renderer goes (or the window changes size, which changes every drawn size).
//
// Each sprite has its own texture at the screen's pixels per unit (never under MinSide on its
// longer side unless the drawing is smaller, never over MaxSide): the interface draws that one,
// and so does any world draw without a picture of its own size. A world draw at a whole-pixel
// size that has its own picture copies 1:1, which is the point: SDL stretches a picture that is
// a pixel off through large temporary surfaces on every frame.
//
// Prepare rasterises everything the scene will draw before the first frame (on worker threads),
// so that no frame waits for SVG. A sprite later drawn at a new size steadily (SteadyDraws draws
// running) is rasterised at that size in the background and copies 1:1 once it is ready; until
// then, and for sizes that keep changing (effects that scale), the sprite's own texture is
// stretched. A sprite whose SVG cannot be rasterised is reported once and then skipped.
//
// A renderer that scales on the graphics card (the browser's WebGL, a desktop's OpenGL) draws a
// new size from the sprite's nearest picture when one is within NearbyStretch of it either way: a
// decoration made a fifth larger or smaller than its prepared picture looks the same stretched,
// and no SVG is rasterised during play for it. In the browser, where every picture would be made
// on the one thread the page has, inside a frame of play, no picture is made during play at all:
// a new size is drawn from the sprite's nearest picture, however far. SDL's software renderer
// keeps making pictures of their own: it stretches through large temporary surfaces.
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RasterWorkers.h"
#include "engine/render/SpriteSizes.h"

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
    /// Draws in a row at one size after which a sprite gets a picture of that size.
    static constexpr int SteadyDraws = 30;
    /// Sizes a sprite may gain during play besides those prepared (a bound on memory).
    static constexpr int LateSizesPerSprite = 4;
    /// How far, as a factor either way on each side, a nearby picture is stretched to a new size.
    static constexpr float NearbyStretch = 1.25f;
    /// The pictures kept at hand per sprite for drawing a new size from the nearest.
    static constexpr int NearbyPictures = 8;

    /// Draw a new size from a nearby picture instead of making one (see above); set from the
    /// renderer, which says whether it scales on the graphics card.
    bool StretchNearby = false;
    /// Make pictures of new steady sizes in the background during play; off where that would be
    /// done inside a frame (the browser) on a renderer that stretches cheaply.
    bool LatePictures = true;

    explicit SpriteTextures(SDL_Renderer* renderer);
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    /// The sprite's own texture at `pixelsPerUnit`, made now if it was not prepared; null when it
    /// cannot be made.
    SDL_Texture* Get(const Sprite& sprite, float pixelsPerUnit);
    /// The sprite's picture of exactly `width` x `height` pixels when there is one, else its own
    /// texture (to be stretched).
    SDL_Texture* ForSize(const Sprite& sprite, int width, int height, float pixelsPerUnit);
    /// Rasterises, before returning, each sprite's own texture and each listed size that has no
    /// texture yet.
    void Prepare(std::span<const SpriteSize> sizes, float pixelsPerUnit);
    /// Turns pictures finished in the background into textures (once a frame, before drawing).
    void Collect();
    /// Waits for every picture being made in the background and collects them (measurements
    /// and tests that must not see one arrive).
    void FinishBackground();
    /// Forgets every texture (the window's size changed); pictures still being made for the
    /// old size are dropped when they arrive.
    void Clear();
    /// A white texture for plain colours.
    SDL_Texture* White();

    std::size_t Count() const { return textures.size(); }
    /// Textures made while drawing because nothing had prepared them (each one a wait).
    long LateRasters() const { return lateRasters; }
    /// Pictures rasterised in the background during play.
    long BackgroundRasters() const { return backgroundRasters; }

    /// Pixel size a sprite's own texture is rasterised at.
    static void RasterSize(const Sprite& sprite, float pixelsPerUnit, int& width, int& height);

private:
    /// How one sprite has been drawn lately, for the background pictures.
    struct Streak {
        int Width = 0;
        int Height = 0;
        int Draws = 0;
        int LateSizes = 0;
        bool Waiting = false;  // a picture is being made
    };

    /// The pictures made of one sprite, for the nearest to a new size.
    struct Made {
        int Width = 0;
        int Height = 0;
        SDL_Texture* Texture = nullptr;
    };
    struct MadeOfSprite {
        Made Pictures[NearbyPictures];
        int Count = 0;
    };

    static std::uint64_t KeyOf(const Sprite& sprite, int width, int height);
    /// The sprite's made picture nearest `width` x `height` within `most` as a factor either way;
    /// null if none.
    SDL_Texture* Nearby(const Sprite& sprite, int width, int height, float most) const;
    void RememberMade(std::uint64_t key, int width, int height, SDL_Texture* texture);
    RasterJob JobFor(const Sprite& sprite, int width, int height) const;
    SDL_Texture* Upload(RasterJob& job);
    void NoteDraw(const Sprite& sprite, int width, int height);

    SDL_Renderer* renderer;
    std::uint32_t format;
    std::unordered_map<std::uint64_t, SDL_Texture*> textures;  // null: could not be made
    std::unordered_map<std::uint64_t, Streak> streaks;         // by sprite serial
    std::unordered_map<std::uint64_t, MadeOfSprite> made;      // by sprite serial
    std::vector<RasterJob> arrived;                            // reused by Collect
    RasterWorkers background;
    unsigned generation = 0;
    long lateRasters = 0;
    long backgroundRasters = 0;
    SDL_Texture* white = nullptr;
};

}  // namespace engine
