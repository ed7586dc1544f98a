#pragma once
// Sprite: one picture of the game, drawn from an SVG file. It knows its size in world units and
// its pivot without any renderer, so headless runs and game logic (sprite widths, bounds) work
// without drawing; the renderer turns the SVG into textures at load, at the sizes it is drawn at.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Sprite {
public:
    /// SVG user units per world unit: a 300-unit-tall drawing is 3 world units tall.
    static constexpr float SvgUnitsPerWorldUnit = 100.0f;

    /// A sprite drawn from SVG text. `size` is in world units; `pivot` in fractions of the size,
    /// measured from the bottom-left corner.
    Sprite(std::string path, std::string svg, Vec2 size, Vec2 pivot);
    /// Reads the size and pivot from the SVG text. Returns null and fills `problem` with a short
    /// description when the text is not a usable SVG drawing.
    static std::unique_ptr<Sprite> FromSvg(std::string path, std::string svg, std::string& problem);
    /// A plain white rectangle (solid colours, beams, the UI's blank image).
    static std::unique_ptr<Sprite> Plain(std::string path, Vec2 size, Vec2 pivot = {0.5f, 0.5f});

    const std::string& Path() const { return path; }
    /// Width and height in world units.
    Vec2 Size() const { return size; }
    /// Fractions of the size from the bottom-left corner: (0.5, 0) is the middle of the bottom
    /// edge.
    Vec2 Pivot() const { return pivot; }
    /// The SVG text, kept for the renderer; empty for a plain sprite.
    const std::string& Svg() const { return svg; }
    bool IsPlain() const { return svg.empty(); }
    /// A number unique to this sprite for the whole run (the renderer's texture key).
    std::uint64_t Serial() const { return serial; }

private:
    std::string path;
    std::string svg;
    Vec2 size;
    Vec2 pivot;
    std::uint64_t serial;
    static inline std::uint64_t lastSerial = 0;
};

}  // namespace engine
