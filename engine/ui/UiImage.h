#pragma once
// UiImage: a sprite, or a plain colour when it has none, stretched over its rectangle.
#include "engine/ui/UiGraphic.h"

namespace engine {

class Sprite;

class UiImage : public UiGraphic {
public:
    /// Null draws a plain colour.
    const engine::Sprite* Sprite = nullptr;
    /// 0..1: how much of the image shows, cut from the right (a timer bar emptying).
    float FillAmount = 1;

    void Draw(const UiDrawContext& context, const UiLayout& layout) const override;
};

}  // namespace engine
