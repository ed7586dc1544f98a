#pragma once
// DrawHash: a running fingerprint of what a frame draws. Two frames with the same fingerprint put
// the same pixels on the screen, so the second need not be drawn at all. Positions are taken in
// window pixels to half a pixel: the float noise of a layer that rides along with the camera (its
// place and the eye's both far from the origin) must not count as movement, and neither must
// the sun's rays turning a tenth of a pixel a frame; what is shown is never more than half a
// pixel behind.
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class DrawHash {
public:
    static constexpr float PixelSteps = 2;

    void Reset() { value = Seed; }
    std::uint64_t Value() const { return value; }

    void Add(std::uint64_t bits) {
        for (int i = 0; i < 8; ++i) {
            value ^= (bits >> (8 * i)) & 0xFF;
            value *= Prime;
        }
    }
    void AddPointer(const void* p) { Add(reinterpret_cast<std::uintptr_t>(p)); }
    /// A place or size in window pixels.
    void AddPixels(float v) {
        Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v * PixelSteps))));
    }
    /// An angle, a share or a factor: kept to a millionth.
    void AddFraction(float v) {
        Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(std::lround(v * 1e6f))));
    }
    /// A colour as the screen gets it: 8 bits a channel.
    void AddColor(Color c) {
        auto channel = [](float v) { return static_cast<std::uint64_t>(Clamp01(v) * 255 + 0.5f); };
        Add(channel(c.r) | channel(c.g) << 8 | channel(c.b) << 16 | channel(c.a) << 24);
    }
    void AddText(std::string_view text) {
        Add(text.size());
        for (char ch : text) Add(static_cast<unsigned char>(ch));
    }

private:
    static constexpr std::uint64_t Seed = 14695981039346656037ull;
    static constexpr std::uint64_t Prime = 1099511628211ull;
    std::uint64_t value = Seed;
};

}  // namespace engine
