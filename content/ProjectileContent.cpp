#include "content/ProjectileContent.h"

#include "content/Layers.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/combat/Bomb.h"
#include "game/combat/Ghost.h"
#include "game/combat/Needle.h"
#include "game/combat/Projectiles.h"
#include "game/persistence/MonoCache.h"

namespace content {

namespace {
using engine::Color;
using engine::Vec2;

/// How one kind looks and flies.
struct Look {
    const char* Sprite;
    /// The trigger: narrow across the flight, long along it, and its middle this far behind
    /// the sprite's: the hero's kunai covers two units a step, and its reach behind the point
    /// still overlaps a thin target it passed within the step.
    Vec2 Reach;
    float Behind;
    /// Enemy tosses arc; everything else flies straight at what it was thrown at.
    float GravityScale;
    Color TrailStart;
    Color TrailEnd;
    float TrailWidth;
};

constexpr float TrailSeconds = 0.12f;
constexpr int ProjectileSortingOrder = 26;
// Heavy enough that the bounce's spin and pull read as a clink and a drop, not a blur.
constexpr float ProjectileMass = 2;
constexpr float ProjectileAngularDrag = 2;

// The hero throws from the middle of its body, 1.5 units above its feet: a reach of more than
// that behind the point would touch the ground under a kunai thrown straight up.
constexpr Look HeroKunaiLook{"combat/kunai",          {0.45f, 1.8f},          0.3f, 0,
                             {0.55f, 1, 0.95f, 0.7f}, {0.27f, 0.2f, 0.9f, 0}, 0.28f};
constexpr Look EnemyKunaiLook{"enemy/kunai",   {0.45f, 1.3f},         0,    2,
                              {1, 0.55f, 0.3f, 0.7f}, {0.6f, 0.1f, 0.1f, 0}, 0.28f};
constexpr Look NeedleLook{"combat/needle",        {0.3f, 1.8f},           0.3f, 0,
                          {0.9f, 1, 0.55f, 0.6f}, {0.5f, 0.8f, 0.15f, 0}, 0.16f};
constexpr Look BombLook{"combat/bomb",         {1, 1.8f}, 0.3f, 0, {1, 0.75f, 0.3f, 0.7f},
                        {0.9f, 0.3f, 0.1f, 0}, 0.5f};
constexpr Look GhostLook{"combat/ghost_kunai",    {0.5f, 1.8f},         0.3f, 0,
                         {0.85f, 0.78f, 1, 0.6f}, {0.48f, 0.36f, 1, 0}, 0.35f};

// the kinds' own numbers
/// Five needles share one throw's weight.
constexpr float NeedleMultiplier = 0.6f;
constexpr float BombBlastRadius = 10;
constexpr float BombBlastStrength = 10;
constexpr Color BombBlastColor{1, 0.62f, 0.25f, 0.55f};

void CheckSprite(const engine::Scene& scene, const char* path) {
    if (!scene.LoadResource<engine::Sprite>(path))
        engine::Log::Error("projectiles: no sprite \"", path, "\"; it will not show");
}

/// The parts every projectile shares; the kind's component comes last.
template <class Kind>
Kind* BuildProjectile(engine::Entity& root, const Look& look) {
    engine::Scene& scene = root.GetScene();
    root.SetLayer(Layer::Projectile);
    auto* art = root.AddComponent<engine::SpriteRenderer>();
    art->Sprite = scene.LoadResource<engine::Sprite>(look.Sprite);
    art->SortingOrder = ProjectileSortingOrder;

    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetMass(ProjectileMass);
    body->SetGravityScale(look.GravityScale);
    body->SetAngularDrag(ProjectileAngularDrag);
    body->SetBullet(true);
    auto* reach = root.AddComponent<engine::BoxCollider>(look.Reach, Vec2{0, -look.Behind});
    reach->SetIsTrigger(true);

    engine::Entity* streak = scene.CreateEntity("Trail", &root, true);
    auto* trail = streak->AddComponent<engine::TrailRenderer>();
    trail->Lifetime = TrailSeconds;
    trail->StartWidth = look.TrailWidth;
    trail->EndWidth = 0;
    trail->StartColor = look.TrailStart;
    trail->EndColor = look.TrailEnd;
    trail->SortingOrder = ProjectileSortingOrder - 1;

    Kind* kind = MonoCache::AddTo<Kind>(root);
    kind->Logo = art->Sprite;
    kind->Collider = reach;
    kind->Rb = body;
    kind->Trail = trail;
    return kind;
}
}  // namespace

void RegisterProjectileTemplates(engine::Scene& scene) {
    for (const Look* look : {&HeroKunaiLook, &EnemyKunaiLook, &NeedleLook, &BombLook, &GhostLook})
        CheckSprite(scene, look->Sprite);
    scene.RegisterTemplate(HeroKunaiPath, [](engine::Entity& root) {
        BuildProjectile<Projectiles>(root, HeroKunaiLook);
    });
    scene.RegisterTemplate(EnemyKunaiPath, [](engine::Entity& root) {
        BuildProjectile<Projectiles>(root, EnemyKunaiLook);
    });
    scene.RegisterTemplate(NeedlePath, [](engine::Entity& root) {
        BuildProjectile<Needle>(root, NeedleLook)->Multiplier = NeedleMultiplier;
    });
    scene.RegisterTemplate(BombPath, [](engine::Entity& root) {
        Bomb* bomb = BuildProjectile<Bomb>(root, BombLook);
        bomb->BlastRadius = BombBlastRadius;
        bomb->BlastStrength = BombBlastStrength;
        bomb->BlastColor = BombBlastColor;
    });
    scene.RegisterTemplate(GhostPath,
                           [](engine::Entity& root) { BuildProjectile<Ghost>(root, GhostLook); });
}

}  // namespace content
