#pragma once
// TextCache: rendered strings, kept as white textures keyed by text and pixel size and tinted
// when drawn, so a HUD that shows the same numbers every frame renders each string once. The
// cache is bounded: when full, the string unused the longest gives its slot up. Measurements are
// kept as well (a wrapped line or a label fitted to its box measures its words every frame, and
// the font library allocates for each measurement), in a bounded table of their own.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextCache {
public:
    static constexpr std::size_t Capacity = 256;
    static constexpr int MinPixelSize = 4;
    static constexpr int MaxPixelSize = 256;

    struct Entry {
        SDL_Texture* Texture = nullptr;
        int Width = 0;
        int Height = 0;
    };

    /// `renderer` may be null: the cache then only measures.
    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The string's texture, rendered on first use; null texture when the text cannot be drawn
    /// (empty text, no font, no renderer).
    Entry Get(std::string_view text, float pixelSize);
    /// Width and height of the text in pixels (lines split at '\n').
    Vec2 Measure(std::string_view text, float pixelSize);
    /// Whether a face was found.
    bool HasFont();
    std::size_t CachedCount() const;

    /// The pixel size strings are rendered at (rounded and kept within bounds).
    static int SizeFor(float pixelSize);

private:
    struct Slot {
        std::uint64_t Hash = 0;
        int Size = 0;
        std::string Text;
        Entry Value;
        std::uint64_t LastUsed = 0;
        bool Used = false;
    };
    static constexpr int FontSlots = 16;
    /// Measured strings: a few ways in each of many sets, picked by the text's hash, so a
    /// lookup reads a handful of slots however many strings are kept.
    static constexpr std::size_t MeasureSets = 128;
    static constexpr std::size_t MeasureWays = 4;
    struct Measured {
        std::uint64_t Hash = 0;
        int Size = 0;
        std::string Text;
        Vec2 Value;
        std::uint64_t LastUsed = 0;
        bool Used = false;
    };

    TTF_Font* Font(int size);
    Slot& Victim();
    Vec2 MeasureNow(TTF_Font* font, std::string_view text);

    SDL_Renderer* renderer;
    bool ttfStarted = false;
    std::array<Slot, Capacity> slots{};
    std::array<std::pair<int, TTF_Font*>, FontSlots> fonts{};
    std::array<Measured, MeasureSets * MeasureWays> measured{};
    std::string line;  // scratch for null-terminated pieces of text (keeps its capacity)
    std::uint64_t clock = 0;
};

}  // namespace engine
