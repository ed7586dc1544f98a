/*
 * Renders strings to white textures with SDL_ttf and remembers both the textures and measured
 * sizes. Get and Measure follow the same path: round the size, hash the text, search their own
 * table, and on a miss ask Font for a face and overwrite an entry. Both advance one clock, and the
 * value stamped on an entry tells how recently it was used. The cache owns the textures, so a
 * returned Entry is good only until its slot is given to another string.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/Log.h"
#include "engine/render/FontLocator.h"

namespace engine {

TextCache::TextCache(SDL_Renderer* renderer_) : renderer(renderer_) {
    // While this is false, Font returns null, so Get and Measure give empty results.
    ttfStarted = TTF_Init() == 0;
    if (!ttfStarted) Log::Fatal("text: cannot start SDL_ttf: ", TTF_GetError());
    line.reserve(256);
}

// The renderer must still exist at this point, because its textures are destroyed here. Faces are
// closed before TTF_Quit, which shuts down the library they depend on.
TextCache::~TextCache() {
    for (Slot& slot : slots)
        if (slot.Value.Texture) SDL_DestroyTexture(slot.Value.Texture);
    for (auto& [size, font] : fonts)
        if (font) TTF_CloseFont(font);
    if (ttfStarted) TTF_Quit();
}

int TextCache::SizeFor(float pixelSize) {
    // Converting NaN to int is undefined, so non-finite sizes are caught first. Otherwise 12.5
    // gives 13, 2 gives 4 and 900 gives 256.
    if (!std::isfinite(pixelSize)) return MinPixelSize;
    return static_cast<int>(Clamp(std::round(pixelSize), MinPixelSize, MaxPixelSize));
}

bool TextCache::HasFont() {
    return Font(MinPixelSize) != nullptr;
}

TTF_Font* TextCache::Font(int size) {
    if (!ttfStarted) return nullptr;
    // Unused slots hold size 0, which SizeFor never returns, so they cannot match. A size that
    // failed to open matches with a null face and is not tried again until its slot is reused.
    for (auto& [s, font] : fonts)
        if (s == size) return font;
    const std::string& file = FontLocator::BoldSans();
    if (file.empty()) {
        // Static, so the message is logged once per process, not once per cache.
        static bool told = false;
        if (!told) Log::Fatal("text: DejaVu Sans Bold is not installed (fonts-dejavu-core)");
        told = true;
        return nullptr;
    }
    // A new size takes a free slot, else the first one (sizes in use are few).
    auto slot =
        std::find_if(fonts.begin(), fonts.end(), [](auto& f) { return f.second == nullptr; });
    if (slot == fonts.end()) {
        slot = fonts.begin();
        TTF_CloseFont(slot->second);
        // texts drawn with the closed face stay valid: they are textures
    }
    slot->first = size;
    slot->second = TTF_OpenFont(file.c_str(), size);
    if (!slot->second) Log::Fatal("text: cannot open ", file, ": ", TTF_GetError());
    return slot->second;
}

// A slot never used wins at once; otherwise the one with the lowest stamp does. The whole table is
// scanned, but only after a miss.
TextCache::Slot& TextCache::Victim() {
    Slot* oldest = &slots[0];
    for (Slot& slot : slots) {
        if (!slot.Used) return slot;
        if (slot.LastUsed < oldest->LastUsed) oldest = &slot;
    }
    return *oldest;
}

TextCache::Entry TextCache::Get(std::string_view text, float pixelSize) {
    if (text.empty() || !renderer) return {};
    const int size = SizeFor(pixelSize);
    const std::uint64_t hash = std::hash<std::string_view>{}(text);
    ++clock;
    for (Slot& slot : slots) {
        // The hash and size rule out most slots cheaply; the text is still compared because
        // different strings can share a hash.
        if (slot.Used && slot.Hash == hash && slot.Size == size && slot.Text == text) {
            slot.LastUsed = clock;
            return slot.Value;
        }
    }
    // The face is fetched before a slot is chosen, so a missing font pushes nothing out.
    TTF_Font* font = Font(size);
    if (!font) return {};
    Slot& slot = Victim();
    // The old texture must go before the slot is overwritten, or its only handle would be lost.
    if (slot.Value.Texture) SDL_DestroyTexture(slot.Value.Texture);
    slot = Slot{hash, size, std::string(text), {}, clock, true};
    const SDL_Color white{255, 255, 255, 255};
    // The plain call does not break lines. A wrap width of 0 makes the other one break only at
    // newlines.
    SDL_Surface* surface = text.find('\n') == std::string_view::npos
                               ? TTF_RenderUTF8_Blended(font, slot.Text.c_str(), white)
                               : TTF_RenderUTF8_Blended_Wrapped(font, slot.Text.c_str(), white, 0);
    if (!surface) return {};  // kept as a slot without texture: not retried every frame
    slot.Value.Texture = SDL_CreateTextureFromSurface(renderer, surface);
    slot.Value.Width = surface->w;
    slot.Value.Height = surface->h;
    SDL_FreeSurface(surface);
    if (slot.Value.Texture) SDL_SetTextureBlendMode(slot.Value.Texture, SDL_BLENDMODE_BLEND);
    return slot.Value;
}

Vec2 TextCache::Measure(std::string_view text, float pixelSize) {
    if (text.empty()) return {};
    const int size = SizeFor(pixelSize);
    const std::uint64_t hash = std::hash<std::string_view>{}(text);
    // The hash picks one set of four neighbouring entries: hash 130 gives set 2, entries 8 to 11.
    Measured* set = &measured[(hash % MeasureSets) * MeasureWays];
    Measured* victim = set;
    ++clock;
    for (std::size_t i = 0; i < MeasureWays; ++i) {
        Measured& m = set[i];
        if (m.Used && m.Hash == hash && m.Size == size && m.Text == text) {
            m.LastUsed = clock;
            return m.Value;
        }
        // An empty entry beats a used one, and among used ones the lowest stamp loses its place.
        // With stamps 9, empty, 3 and 7 the empty one is taken.
        if (!m.Used || (victim->Used && m.LastUsed < victim->LastUsed)) victim = &m;
    }
    TTF_Font* font = Font(size);
    if (!font) return {};
    const Vec2 value = MeasureNow(font, text);
    victim->Hash = hash;
    victim->Size = size;
    victim->Text.assign(text);  // keeps the slot's capacity: a steady set of strings allocates once
    victim->Value = value;
    victim->LastUsed = clock;
    victim->Used = true;
    return value;
}

Vec2 TextCache::MeasureNow(TTF_Font* font, std::string_view text) {
    float widest = 0;
    int lines = 0;
    // The <= lets a final newline count as starting another line: "a\n" is two lines high. Empty
    // lines add height but no width.
    for (std::size_t start = 0; start <= text.size(); ++lines) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        line.assign(text.substr(start, end - start));
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0)
            widest = std::max(widest, static_cast<float>(w));
        start = end + 1;
    }
    return {widest, static_cast<float>(lines * TTF_FontLineSkip(font))};
}

// Counts strings whose rendering failed as well, since they hold a slot too.
std::size_t TextCache::CachedCount() const {
    return static_cast<std::size_t>(
        std::count_if(slots.begin(), slots.end(), [](const Slot& s) { return s.Used; }));
}

}  // namespace engine
