#pragma once
// SpriteRandomizer: a decoration that looks different each time its platform comes back from the
// pool: present or not, which picture, mirrored or not, a little larger or smaller.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}
class SpritePicker;

class SpriteRandomizer : public engine::Component {
public:
    // settings
    /// How likely the decoration is missing altogether (0 never, 1 always).
    float EmptyChance = 0;
    /// How likely the picture is mirrored.
    float FlipChance = 0.5f;
    /// The largest change of size either way, as a fraction (0.2: from 0.8 to 1.2 times).
    float SizeVariance = 0;
    /// The folders to draw from; one is chosen at random each time. Shared by many decorations
    /// and kept by the scene, hence held by handle.
    std::vector<engine::Handle<SpritePicker>> SpriteCollection;

    void Awake() override;
    void OnEnable() override;

private:
    engine::SpriteRenderer* sr = nullptr;
};
