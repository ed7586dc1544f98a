/*
 * Makes sprites by two factories: one measures SVG text and gives up before anything is built if
 * that fails, the other stores empty text, which is what marks a sprite as plain.
 */
#include "engine/render/Sprite.h"

#include "engine/render/SvgInfo.h"

namespace engine {

Sprite::Sprite(std::string path_, std::string svg_, Vec2 size_, Vec2 pivot_)
    : path(std::move(path_)),
      svg(std::move(svg_)),
      size(size_),
      pivot(pivot_),
      serial(++lastSerial) {}

std::unique_ptr<Sprite> Sprite::FromSvg(std::string path, std::string svg, std::string& problem) {
    SvgInfo info;
    if (!SvgInfo::Read(svg, info, problem)) return nullptr;
    // A drawing of 250 by 120 units becomes 2.5 by 1.2 world units.
    return std::make_unique<Sprite>(std::move(path), std::move(svg),
                                    info.Size / SvgUnitsPerWorldUnit, info.Pivot);
}

std::unique_ptr<Sprite> Sprite::Plain(std::string path, Vec2 size, Vec2 pivot) {
    return std::make_unique<Sprite>(std::move(path), std::string{}, size, pivot);
}

}  // namespace engine
