#pragma once
// SpriteSizes: the whole-pixel sizes a scene's sprites are drawn at, worked out at load so that
// each can be rasterised before the first frame. A sprite renderer draws its sprite at
// (sprite size in world units) x (its entity's scale in the world) x (the camera's pixels per
// unit); every sprite is taken at scale 1 too, which is how actors draw the frames their
// animators swap in (mirroring does not change the size). Effects that scale over time are
// drawn from the nearest picture instead, stretched.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Scene;
class Sprite;

struct SpriteSize {
    const engine::Sprite* Sprite = nullptr;
    int Width = 0;
    int Height = 0;
};

class SpriteSizes {
public:
    /// Every sprite of the scene's library at scale 1, then every sprite renderer's sprite at its
    /// entity's world scale (inactive ones and template prototypes included), without repeats.
    static std::vector<SpriteSize> InScene(Scene& scene, float pixelsPerUnit);
    /// The whole-pixel size of `worldSize` on screen; false when it covers no whole pixel.
    static bool PixelSize(Vec2 worldSize, float pixelsPerUnit, int& width, int& height);
};

}  // namespace engine
