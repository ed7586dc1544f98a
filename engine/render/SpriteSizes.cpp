/*
 * Collects the distinct pixel sizes to rasterise for a scene. InScene passes the library's sprites
 * and then those of the scene's sprite renderers through one lambda, which drops plain sprites,
 * sizes too small to show and repeats. PixelSize does the rounding for both.
 */
#include "engine/render/SpriteSizes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/RendererComponent.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTextures.h"

namespace engine {

bool SpriteSizes::PixelSize(Vec2 worldSize, float pixelsPerUnit, int& width, int& height) {
    const float w = std::fabs(worldSize.x) * pixelsPerUnit,
                h = std::fabs(worldSize.y) * pixelsPerUnit;
    // Less than half a pixel would round to zero; the outputs are then left untouched.
    if (!(w >= 0.5f) || !(h >= 0.5f)) return false;  // NaN too
    // Capping before rounding keeps a huge size within int; 1.234 units at 100 pixels per unit
    // give 123.
    width = static_cast<int>(std::lround(std::min<float>(w, SpriteTextures::MaxSide)));
    height = static_cast<int>(std::lround(std::min<float>(h, SpriteTextures::MaxSide)));
    return true;
}

std::vector<SpriteSize> SpriteSizes::InScene(Scene& scene, float pixelsPerUnit) {
    std::vector<SpriteSize> sizes;
    auto add = [&sizes, pixelsPerUnit](const Sprite* sprite, Vec2 scale) {
        if (!sprite || sprite->IsPlain()) return;
        SpriteSize size{sprite};
        const Vec2 world{sprite->Size().x * scale.x, sprite->Size().y * scale.y};
        if (!PixelSize(world, pixelsPerUnit, size.Width, size.Height)) return;
        const bool seen = std::any_of(sizes.begin(), sizes.end(), [&size](const SpriteSize& s) {
            return s.Sprite == size.Sprite && s.Width == size.Width && s.Height == size.Height;
        });
        if (!seen) sizes.push_back(size);
    };
    if (const auto* library = scene.GetSystem<SpriteLibrary>())
        for (const std::unique_ptr<Sprite>& sprite : library->Sprites()) add(sprite.get(), {1, 1});
    for (const RendererComponent* r : RendererComponent::All()) {
        const auto* drawn = dynamic_cast<const SpriteRenderer*>(r);
        // The list is not limited to this scene, and the entity pointer is tested before GetScene
        // is called.
        if (!drawn || !drawn->Sprite || !drawn->EntityPtr() || &drawn->GetScene() != &scene)
            continue;
        // A mirrored entity can have a negative scale; PixelSize takes the absolute value.
        add(drawn->Sprite, drawn->GetEntity().LossyScale().xy());
    }
    return sizes;
}

}  // namespace engine
