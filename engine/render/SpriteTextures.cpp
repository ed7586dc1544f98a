/*
 * Finds or makes the texture for each sprite draw, keyed by sprite serial and pixel size. Prepare
 * fills the cache up front; ForSize then tries the exact size, a near one, and last the sprite's
 * own texture through Get, while NoteDraw counts steady draws and posts background jobs. Collect
 * brings those jobs back, and Upload turns a finished job into a cache entry. The textures map
 * owns the textures and made holds bare pointers to the same ones, so both must be cleared
 * together; the generation number tells jobs posted before a Clear from later ones.
 */
#include "engine/render/SpriteTextures.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"

namespace engine {

namespace {

/// The pixel format the renderer takes textures in without converting them.
std::uint32_t PreferredFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.num_texture_formats > 0)
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i]) &&
                !SDL_ISPIXELFORMAT_FOURCC(info.texture_formats[i]))
                return info.texture_formats[i];
    return SDL_PIXELFORMAT_ARGB8888;
}

/// Whether the renderer scales pictures on the graphics card (cheaply, each frame) rather than
/// through temporary surfaces as SDL's software renderer does.
bool ScalesOnTheCard(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

}  // namespace

SpriteTextures::SpriteTextures(SDL_Renderer* renderer_)
    : StretchNearby(ScalesOnTheCard(renderer_)), renderer(renderer_),
      format(PreferredFormat(renderer_)) {
    // Turned off only for a card renderer without worker threads; a software renderer keeps it
    // either way.
    LatePictures = !StretchNearby || RasterWorkers::ThreadsAvailable();
    textures.reserve(512);
    streaks.reserve(256);
    made.reserve(512);
    arrived.reserve(64);
}

SpriteTextures::~SpriteTextures() {
    // Has to run while the renderer still exists, since SDL destroys a renderer's textures along
    // with it.
    for (auto& [key, texture] : textures)
        if (texture) SDL_DestroyTexture(texture);
    if (white) SDL_DestroyTexture(white);
}

void SpriteTextures::RasterSize(const Sprite& sprite, float pixelsPerUnit, int& width,
                                int& height) {
    const Vec2 size = sprite.Size();
    // The tiny minimum keeps a sprite of zero size from causing a division by zero.
    const float longest = std::max({size.x, size.y, 1e-3f});
    const float natural = longest * Sprite::SvgUnitsPerWorldUnit;
    // A 2 by 4 unit sprite at 50 pixels per unit has a natural side of 400, so the floor is 256 /
    // 4 = 64 pixels per unit and the texture is 128 by 256.
    float scale = std::max(pixelsPerUnit, std::min<float>(MinSide, natural) / longest);
    scale = std::min(scale, MaxSide / longest);
    width = std::max(1, static_cast<int>(std::lround(size.x * scale)));
    height = std::max(1, static_cast<int>(std::lround(size.y * scale)));
}

// Shifting a key right by 26 gives the serial back, which RememberMade and Collect depend on, so
// the layout must change in all three places at once.
std::uint64_t SpriteTextures::KeyOf(const Sprite& sprite, int width, int height) {
    // 13 bits each hold MaxSide; the serial takes the rest.
    return (sprite.Serial() << 26) | (static_cast<std::uint64_t>(width & 0x1fff) << 13) |
           static_cast<std::uint64_t>(height & 0x1fff);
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

RasterJob SpriteTextures::JobFor(const Sprite& sprite, int width, int height) const {
    RasterJob job;
    job.Key = KeyOf(sprite, width, height);
    job.Path = sprite.Path();
    job.Svg = sprite.Svg();
    job.Width = width;
    job.Height = height;
    job.Format = format;
    job.Generation = generation;
    return job;
}

SDL_Texture* SpriteTextures::Upload(RasterJob& job) {
    SDL_Texture* texture = nullptr;
    if (!job.Surface) {
        Log::Fatal("sprite ", job.Path, ": cannot be rasterised: ", job.Problem);
    } else {
        texture = SDL_CreateTextureFromSurface(renderer, job.Surface);
        // The surface is freed whether or not the texture was made, so the job owns no picture
        // afterwards.
        SDL_FreeSurface(job.Surface);
        job.Surface = nullptr;
        if (!texture) Log::Fatal("sprite ", job.Path, ": no texture: ", SDL_GetError());
    }
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    textures[job.Key] = texture;  // a failure is remembered too: reported once
    if (texture) RememberMade(job.Key, job.Width, job.Height, texture);
    return texture;
}

void SpriteTextures::RememberMade(std::uint64_t key, int width, int height, SDL_Texture* texture) {
    MadeOfSprite& pictures = made[key >> 26];
    // Once the array is full, further pictures stay in the cache but are not offered to Nearby.
    if (pictures.Count < NearbyPictures) pictures.Pictures[pictures.Count++] = {width, height, texture};
}

SDL_Texture* SpriteTextures::Nearby(const Sprite& sprite, int width, int height,
                                    float most) const {
    auto it = made.find(sprite.Serial());
    if (it == made.end()) return nullptr;
    SDL_Texture* best = nullptr;
    float bestStretch = most;
    const auto stretch = [](int a, int b) {
        const float r = static_cast<float>(a) / static_cast<float>(b);
        return r >= 1 ? r : 1 / r;
    };
    for (int i = 0; i < it->second.Count; ++i) {
        const Made& picture = it->second.Pictures[i];
        // The worse side decides: a 100 by 200 picture wanted at 120 by 210 needs 1.2 and 1.05, so
        // it counts as 1.2 and passes a limit of 1.25.
        const float s = std::max(stretch(picture.Width, width), stretch(picture.Height, height));
        if (s <= bestStretch) {
            bestStretch = s;
            best = picture.Texture;
        }
    }
    return best;
}

SDL_Texture* SpriteTextures::Get(const Sprite& sprite, float pixelsPerUnit) {
    if (sprite.IsPlain()) return White();
    int width = 0, height = 0;
    RasterSize(sprite, pixelsPerUnit, width, height);
    auto it = textures.find(KeyOf(sprite, width, height));
    // A stored null is returned as well, so a drawing that failed is not rasterised again on each
    // draw.
    if (it != textures.end()) return it->second;
    // Nothing prepared this one: it is made now, and this frame waits for it.
    ++lateRasters;
    RasterJob job = JobFor(sprite, width, height);
    job.Run();
    return Upload(job);
}

SDL_Texture* SpriteTextures::ForSize(const Sprite& sprite, int width, int height,
                                     float pixelsPerUnit) {
    if (sprite.IsPlain()) return White();
    if (width > 0 && height > 0 && width <= MaxSide && height <= MaxSide) {
        auto it = textures.find(KeyOf(sprite, width, height));
        // A null entry is passed over, so a size that failed can still be drawn from another
        // picture.
        if (it != textures.end() && it->second) return it->second;
        if (StretchNearby) {
            // Without late pictures no closer one is coming, so the nearest will do however far
            // off it is.
            const float most = LatePictures ? NearbyStretch : std::numeric_limits<float>::max();
            if (SDL_Texture* nearby = Nearby(sprite, width, height, most)) return nearby;
        }
        // A size already recorded as failed is not requested again.
        if (it == textures.end() && LatePictures) NoteDraw(sprite, width, height);
    }
    return Get(sprite, pixelsPerUnit);
}

void SpriteTextures::NoteDraw(const Sprite& sprite, int width, int height) {
    auto it = streaks.find(sprite.Serial());
    if (it == streaks.end()) it = streaks.emplace(sprite.Serial(), Streak{}).first;
    Streak& streak = it->second;
    // A new size restarts the count but keeps the sprite's total of late sizes and the mark of a
    // job still out.
    if (streak.Width != width || streak.Height != height)
        streak = {width, height, 0, streak.LateSizes, streak.Waiting};
    // Testing for equality makes a run of draws ask at most once, on its thirtieth.
    if (++streak.Draws != SteadyDraws || streak.Waiting || streak.LateSizes >= LateSizesPerSprite)
        return;
    // Drawn at this size for a while now: it is a size of its own, not a passing one.
    streak.Waiting = true;
    ++streak.LateSizes;
    RasterJob job = JobFor(sprite, width, height);
    job.DrawnSize = true;
    background.Post(std::move(job));
}

void SpriteTextures::Collect() {
    if (!background.TakeFinished(arrived)) return;
    for (RasterJob& job : arrived) {
        const std::uint64_t serial = job.Key >> 26;
        // Cleared before the drop test below, so that a discarded picture also frees the sprite to
        // ask again.
        if (auto it = streaks.find(serial); it != streaks.end() && job.DrawnSize)
            it->second.Waiting = false;
        // The key can exist by now if Get made the same size while the job was running.
        if (job.Generation != generation || textures.count(job.Key)) {
            if (job.Surface) SDL_FreeSurface(job.Surface);
            continue;
        }
        ++backgroundRasters;
        Upload(job);
    }
    arrived.clear();
}

void SpriteTextures::FinishBackground() {
    background.WaitIdle();
    Collect();
}

void SpriteTextures::Prepare(std::span<const SpriteSize> sizes, float pixelsPerUnit) {
    std::vector<RasterJob> now, later;
    std::unordered_set<std::uint64_t> queued;
    auto want = [&](std::vector<RasterJob>& jobs, const Sprite& sprite, int width, int height) {
        const std::uint64_t key = KeyOf(sprite, width, height);
        // The first request for a key wins, whichever list it is for, so a size already in now is
        // not made again in later.
        if (textures.count(key) || !queued.insert(key).second) return;
        jobs.push_back(JobFor(sprite, width, height));
    };
    for (const SpriteSize& size : sizes)
        if (size.Sprite && !size.Sprite->IsPlain() && size.Width > 0 && size.Height > 0 &&
            size.Width <= MaxSide && size.Height <= MaxSide)
            want(now, *size.Sprite, size.Width, size.Height);
    // A sprite's own texture is what the interface and stretched effects draw. Where it is the
    // size the world draws (the large pictures) it is made now; a small sprite's own texture is
    // larger than its drawn size, is not drawn at once, and is made in the background instead.
    for (const SpriteSize& size : sizes) {
        if (!size.Sprite || size.Sprite->IsPlain()) continue;
        int width = 0, height = 0;
        RasterSize(*size.Sprite, pixelsPerUnit, width, height);
        const bool drawnAtOwnSize = size.Width == width && size.Height == height;
        // A 1 by 1 unit sprite at 64 pixels per unit is drawn at 64 but its own texture is 100, so
        // that one goes to later; at 128 both are 128 and one picture serves. An entry without a
        // width asks only for the own texture and gets it now.
        want(drawnAtOwnSize || size.Width <= 0 ? now : later, *size.Sprite, width, height);
    }
    RasterWorkers::RunAll(now, [this](RasterJob& job) { Upload(job); });
    // These jobs reach the cache through a later Collect.
    for (RasterJob& job : later) background.Post(std::move(job));
}

void SpriteTextures::Clear() {
    for (auto& [key, texture] : textures)
        if (texture) SDL_DestroyTexture(texture);
    textures.clear();
    made.clear();
    // Waiting survives because the old job is still out and will clear it on arrival.
    for (auto& [serial, streak] : streaks) streak = {0, 0, 0, 0, streak.Waiting};
    ++generation;
}

}  // namespace engine
