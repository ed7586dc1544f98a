#pragma once
// Ground: one platform of the endless chain. The platform's position is its left end and its
// sprite runs to the right of it; EndOffset says where the next platform begins relative to the
// right end (a gap, an overlap, a step up or down).
#include <vector>

#include "engine/core/Math.h"
#include "game/core/Layers.h"
#include "game/persistence/MonoCache.h"

namespace engine {
class SpriteRenderer;
class Template;
}  // namespace engine
class SetupCollection;

class Ground : public MonoCache {
public:
    /// The physics layer of every platform's colliders; ground contact finds platforms by it.
    static constexpr const char* LayerName = Layer::Names[Layer::Ground];

    // settings
    /// Added to the right end to give the point where the next platform begins.
    engine::Vec2 EndOffset{};
    /// Templates that may follow this one; must not be empty for a platform that can end the chain.
    std::vector<engine::Template*> Next;
    /// Enemy setups that may stand on this platform; none means the platform stays empty.
    SetupCollection* SetupList = nullptr;

    // placement
    /// Where the next platform begins; measured each time the platform is activated.
    engine::Vec2 EndPosition() const { return endPosition; }

    // enemies
    /// Puts one random enemy setup from SetupList on the platform, as its child.
    void SetupEnemies();

    void Awake() override;
    void OnEnable() override;

private:
    engine::Vec2 endPosition{};
    engine::SpriteRenderer* sr = nullptr;
};
