#include "content/CombatContent.h"

#include <initializer_list>
#include <string>

#include "content/Layers.h"
#include "content/ProjectileContent.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/BeamRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/audio/BlockedDash.h"
#include "game/audio/FootStepSound.h"
#include "game/audio/HitGroundSound.h"
#include "game/audio/KillingDash.h"
#include "game/audio/KunaiHit.h"
#include "game/audio/KunaiThrow.h"
#include "game/audio/NormalDash.h"
#include "game/combat/AttackPause.h"
#include "game/combat/BombBlaster.h"
#include "game/combat/ComboCounter.h"
#include "game/combat/DamageSing.h"
#include "game/combat/RayBlaster.h"
#include "game/persistence/MonoCache.h"
#include "game/skills/Skills.h"

namespace content {

namespace {
constexpr const char* BlastDiscSprite = "combat/blast_disc";
constexpr const char* RayBeamSprite = "combat/ray_beam";
constexpr const char* SlashMarkSprite = "combat/slash_mark";

/// The disc drawing's width, for a disc whose picture failed to load.
constexpr float BlastDiscWidth = 2;
/// The trigger reaches the disc's bright inner part, not its faint outer glow.
constexpr float BlastReachOfWidth = 0.5f;

// Effects draw over the actors: discs at the back, beams over them, marks on top.
constexpr int BlastSortingOrder = 40;
constexpr int BeamSortingOrder = 45;
constexpr int MarkSortingOrder = 50;

const engine::Sprite* SpriteOrReport(const engine::Scene& scene, const char* path,
                                     const char* user) {
    const auto* sprite = scene.LoadResource<engine::Sprite>(path);
    if (!sprite) engine::Log::Error(user, ": no sprite \"", path, "\"; it will not show");
    return sprite;
}

void BuildBlast(engine::Entity& root) {
    root.SetLayer(Layer::Effects);
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->Sprite = root.GetScene().LoadResource<engine::Sprite>(BlastDiscSprite);
    sprite->SortingOrder = BlastSortingOrder;
    // A body of its own that nothing moves: the physics world only reports overlaps where one
    // side has a moving body, and the disc must also find actors that have none.
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->SetGravityScale(0);
    body->SetFreezeRotation(true);
    const float width = sprite->Sprite ? sprite->Sprite->Size().x : BlastDiscWidth;
    // In the entity's own units, so the damage area grows with the disc.
    auto* reach = root.AddComponent<engine::CircleCollider>(width * BlastReachOfWidth);
    reach->SetIsTrigger(true);
    MonoCache::AddTo<BombBlaster>(root);
}

void BuildRay(engine::Entity& root) {
    root.SetLayer(Layer::Effects);
    auto* beam = root.AddComponent<engine::BeamRenderer>();
    beam->Placement = engine::BeamRenderer::Space::Local;
    beam->Sprite = root.GetScene().LoadResource<engine::Sprite>(RayBeamSprite);
    beam->Length = 1;  // one unit to the right of the pivot: scale x is the distance
    beam->Width = 1;
    beam->SortingOrder = BeamSortingOrder;
    auto* ray = MonoCache::AddTo<RayBlaster>(root);
    ray->Renderer = beam;
}

void BuildMark(engine::Entity& root) {
    root.SetLayer(Layer::Effects);
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->Sprite = root.GetScene().LoadResource<engine::Sprite>(SlashMarkSprite);
    sprite->SortingOrder = MarkSortingOrder;
    auto* mark = MonoCache::AddTo<DamageSing>(root);
    mark->Sr = sprite;
}

template <class Player>
void AddPlayer(engine::Scene& scene, engine::Entity* parent, const char* name,
               std::initializer_list<const char*> clips) {
    engine::Entity* e = scene.CreateEntity(name, parent, true);
    auto* player = e->AddComponent<Player>();
    for (const char* clip : clips) player->AudioSources.emplace_back(clip);
}
}  // namespace

void RegisterCombatTemplates(engine::Scene& scene) {
    SpriteOrReport(scene, BlastDiscSprite, BombBlaster::TypeName);
    SpriteOrReport(scene, RayBeamSprite, RayBlaster::TypeName);
    SpriteOrReport(scene, SlashMarkSprite, DamageSing::TypeName);
    scene.RegisterTemplate(BombBlaster::TypeName, BuildBlast);
    scene.RegisterTemplate(RayBlaster::TypeName, BuildRay);
    scene.RegisterTemplate(DamageSing::TypeName, BuildMark);
    RegisterProjectileTemplates(scene);
}

engine::Entity* BuildHitPauseAndCombo(engine::Scene& scene) {
    engine::Entity* e = scene.CreateEntity("Combat", nullptr, false);
    e->AddComponent<AttackPause>();
    e->AddComponent<ComboCounter>();
    return e;
}

engine::Entity* BuildSkills(engine::Scene& scene) {
    engine::Entity* e = scene.CreateEntity("Skills", nullptr, false);
    e->AddComponent<Skills>();
    return e;
}

engine::Entity* BuildSoundPlayers(engine::Scene& scene) {
    // The parent is built inactive, so the players (active under it) wake when it is switched on.
    engine::Entity* root = scene.CreateEntity("SoundPlayers", nullptr, false);
    AddPlayer<FootStepSound>(scene, root, "FootStepSound",
                             {"footstep_1", "footstep_2", "footstep_3"});
    AddPlayer<BlockedDash>(scene, root, "BlockedDash", {"dash_blocked"});
    AddPlayer<KillingDash>(scene, root, "KillingDash", {"dash_killing"});
    AddPlayer<NormalDash>(scene, root, "NormalDash", {"dash_normal"});
    AddPlayer<HitGroundSound>(scene, root, "HitGroundSound", {"ground_hit"});
    AddPlayer<KunaiHit>(scene, root, "KunaiHit", {"kunai_hit"});
    AddPlayer<KunaiThrow>(scene, root, "KunaiThrow", {"kunai_throw"});
    return root;
}

}  // namespace content
