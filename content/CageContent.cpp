#include "content/CageContent.h"

#include "content/Layers.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Cage.h"
#include "game/fireflies/LightMarker.h"
#include "game/persistence/MonoCache.h"

namespace content {

namespace {
constexpr const char* CageSprite = "combat/cage";
constexpr const char* MarkerSprite = "combat/light_marker";
/// The cage stands on its base; the captive hovers in the middle of its bars.
constexpr engine::Vec2 CageReach{2.8f, 3.8f};
constexpr float CaptiveHeight = 2.1f;
constexpr float MarkerScale = 0.7f;
constexpr int MarkerTurnSpeed = 90;
/// Drawn with the enemies: the glow behind the captive, the captive behind the bars.
constexpr int CageSortingOrder = 12;
constexpr int MarkerSortingOrder = CageSortingOrder - 2;
/// Cages show from the first level on.
constexpr int CageStartingLevel = 1;
}  // namespace

void RegisterCageTemplate(engine::Scene& scene) {
    for (const char* path : {CageSprite, MarkerSprite})
        if (!scene.LoadResource<engine::Sprite>(path))
            engine::Log::Error("Cage: no sprite \"", path, "\"; it will not show");

    scene.RegisterTemplate(CagePath, [](engine::Entity& root) {
        engine::Scene& s = root.GetScene();
        // Struck like an enemy: on the enemy layer with the enemies' tag, so kunai and dashes
        // reach it; a trigger, so the hero runs through an opened one.
        root.SetTag("Enemy");
        root.SetLayer(Layer::Enemy);
        auto* art = root.AddComponent<engine::SpriteRenderer>();
        art->Sprite = s.LoadResource<engine::Sprite>(CageSprite);
        art->SortingOrder = CageSortingOrder;
        root.AddComponent<engine::Rigidbody>(engine::BodyType::Kinematic);
        auto* reach =
            root.AddComponent<engine::BoxCollider>(CageReach, engine::Vec2{0, CageReach.y / 2});
        reach->SetIsTrigger(true);

        engine::Entity* glow = s.CreateEntity("LightMarker", &root, true);
        glow->SetLayer(Layer::Effects);
        glow->SetLocalPosition({0, CaptiveHeight, 0});
        glow->SetLocalScale({MarkerScale, MarkerScale, 1});
        auto* glowArt = glow->AddComponent<engine::SpriteRenderer>();
        glowArt->Sprite = s.LoadResource<engine::Sprite>(MarkerSprite);
        glowArt->SortingOrder = MarkerSortingOrder;
        glow->AddComponent<LightMarker>()->DegreesPerSecond = MarkerTurnSpeed;

        MonoCache::AddTo<Cage>(root)->StartingLevel = CageStartingLevel;
    });
}

}  // namespace content
