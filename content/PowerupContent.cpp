#include "content/PowerupContent.h"

#include <vector>

#include "content/ProjectileContent.h"
#include "content/UiBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/authoring/ZindleMove.h"
#include "game/authoring/ZindleScale.h"
#include "game/authoring/ZindleStart.h"
#include "game/authoring/ZindleWait.h"
#include "game/core/Layers.h"
#include "game/fireflies/LightMarker.h"
#include "game/input/ClickSettings.h"
#include "game/input/InputHandlerBk.h"
#include "game/input/MouseScheme.h"
#include "game/persistence/Cacher.h"
#include "game/powerups/ClonePowerup.h"
#include "game/powerups/FlyerPowerup.h"
#include "game/powerups/PiercerPowerup.h"
#include "game/powerups/PowerupHandler.h"
#include "game/powerups/PowerupIndicator.h"
#include "game/powerups/PowerupManager.h"
#include "game/powerups/PowerupRandomizer.h"
#include "game/powerups/ProjectilePowerup.h"
#include "game/powerups/SprayPowerup.h"

namespace content {

namespace {

using Zindles::Assets::ZindleAction;

// ---- the pickups -----------------------------------------------------------------------------

/// A pickup is an orb about two units across: easy to dash through, reached by touch.
constexpr float PickupReach = 1.1f;
constexpr float MarkerScale = 0.9f;
constexpr int MarkerTurnSpeed = 60;
/// Drawn with the enemies, in front of the scenery: the glow behind the orb.
constexpr int PickupSortingOrder = 14;
constexpr int MarkerSortingOrder = PickupSortingOrder - 1;
/// The orb bobs this far up and back, and swells a little, while it waits.
constexpr float BobHeight = 0.35f;
constexpr float BobSeconds = 0.8f;
constexpr float PulseScale = 1.12f;
constexpr float PulseSeconds = 0.4f;
/// Pickups of a kind the course can hold at once: one per spot of the chain and a few from combos.
/// Six hours of the autoplay player once saw five of a kind out together.
constexpr int MostPickupsOfAKind = 6;
/// The buffs' projectiles in flight at once: a throw every fifth of a second with kunai that never
/// run out, a fan of five needles each, gone off screen within a second.
struct Thrown {
    const char* Path;
    int Count;
};
constexpr Thrown BuffProjectiles[] = {{NeedlePath, 40}, {BombPath, 8}, {GhostPath, 8}};

struct PickupKind {
    const char* Path;
    const char* Sprite;
    float Duration;
    enum Kind { Flyer, Piercer, Spray, Clone, Projectile } Type;
    const char* Thrown;  // the projectile of the projectile kinds
};

// Flag buffs are short and strong; a new projectile lasts a little longer, the clone in between.
const std::vector<PickupKind>& Pickups() {
    static const std::vector<PickupKind> kinds = {
        {FlyerPowerupPath, "powerups/flyer", 8, PickupKind::Flyer, nullptr},
        {PiercerPowerupPath, "powerups/piercer", 10, PickupKind::Piercer, nullptr},
        {SprayPowerupPath, "powerups/spray", 8, PickupKind::Spray, nullptr},
        {ClonePowerupPath, "powerups/clone", 10, PickupKind::Clone, nullptr},
        {NeedlePowerupPath, "powerups/needle", 12, PickupKind::Projectile, NeedlePath},
        {BombPowerupPath, "powerups/bomb", 12, PickupKind::Projectile, BombPath},
        {GhostPowerupPath, "powerups/ghost", 12, PickupKind::Projectile, GhostPath},
    };
    return kinds;
}

const engine::Sprite* SpriteOrReport(engine::Scene& scene, const char* path) {
    const auto* sprite = scene.LoadResource<engine::Sprite>(path);
    if (!sprite) engine::Log::Error("Powerups: no sprite \"", path, "\"; it will not show");
    return sprite;
}

Powerup* AddKind(engine::Entity& root, const PickupKind& kind) {
    engine::Scene& scene = root.GetScene();
    switch (kind.Type) {
        case PickupKind::Flyer:
            return MonoCache::AddTo<FlyerPowerup>(root);
        case PickupKind::Piercer:
            return MonoCache::AddTo<PiercerPowerup>(root);
        case PickupKind::Spray:
            return MonoCache::AddTo<SprayPowerup>(root);
        case PickupKind::Clone: {
            auto* clone = MonoCache::AddTo<ClonePowerup>(root);
            clone->CloneTemplate = scene.FindTemplate(ShadowClonePath);
            return clone;
        }
        case PickupKind::Projectile: {
            auto* projectile = MonoCache::AddTo<ProjectilePowerup>(root);
            projectile->Projectile = scene.FindTemplate(kind.Thrown);
            if (!projectile->Projectile)
                engine::Log::Error("Powerups: no projectile \"", kind.Thrown, "\"");
            return projectile;
        }
    }
    return nullptr;
}

template <class Step>
Step* AddStep(engine::Entity& on, const char* name, engine::Vec3 target, float seconds) {
    auto* step = on.AddComponent<Step>();
    step->Name = name;
    step->Target = target;
    step->Duration = seconds;
    return step;
}

/// The orb's idle loop, authored as steps: a bob up and down, and a swell with a rest after it.
void AddDecoration(engine::Entity& root, engine::Entity& art) {
    using namespace Zindles::Assets;
    auto* up = AddStep<ZindleMove>(art, "bob up", {0, BobHeight, 0}, BobSeconds);
    auto* down = AddStep<ZindleMove>(art, "bob down", {0, 0, 0}, BobSeconds);
    up->Next = {down};
    auto* swell = AddStep<ZindleScale>(art, "swell", {PulseScale, PulseScale, 1}, PulseSeconds);
    auto* shrink = AddStep<ZindleScale>(art, "shrink", {1, 1, 1}, PulseSeconds);
    auto* rest = art.AddComponent<ZindleWait>();
    rest->Name = "rest";
    rest->Duration = 2 * BobSeconds - 2 * PulseSeconds;
    swell->Next = {shrink};
    shrink->Next = {rest};
    auto* start = root.AddComponent<ZindleStart>();
    start->Actions = {up, swell};
    start->Loop = true;
}

void BuildPickup(engine::Entity& root, const PickupKind& kind) {
    engine::Scene& scene = root.GetScene();
    root.SetTag("Powerup");
    root.SetLayer(Layer::Powerup);
    // Kinematic: it stands where it appeared, or rises at its own speed, untouched by gravity.
    root.AddComponent<engine::Rigidbody>(engine::BodyType::Kinematic);
    root.AddComponent<engine::CircleCollider>(PickupReach)->SetIsTrigger(true);

    engine::Entity* glow = scene.CreateEntity("LightMarker", &root, true);
    glow->SetLayer(Layer::Effects);
    glow->SetLocalScale({MarkerScale, MarkerScale, 1});
    auto* glowArt = glow->AddComponent<engine::SpriteRenderer>();
    glowArt->Sprite = SpriteOrReport(scene, "powerups/marker");
    glowArt->SortingOrder = MarkerSortingOrder;
    glow->AddComponent<LightMarker>()->DegreesPerSecond = MarkerTurnSpeed;

    engine::Entity* art = scene.CreateEntity("Art", &root, true);
    art->SetLayer(Layer::Effects);
    auto* orb = art->AddComponent<engine::SpriteRenderer>();
    orb->Sprite = SpriteOrReport(scene, kind.Sprite);
    orb->SortingOrder = PickupSortingOrder;
    AddDecoration(root, *art);

    if (Powerup* powerup = AddKind(root, kind)) powerup->Duration = kind.Duration;
}

// ---- the indicator and its row ------------------------------------------------------------------

constexpr engine::Vec2 IndicatorSize{112, 132};
constexpr engine::Vec2 LogoSize{84, 84};
constexpr engine::Vec2 LogoAt{0, 12};
constexpr engine::Vec2 FillSize{88, 12};
constexpr engine::Vec2 FillAt{0, -48};
/// Under the goal panel, in the middle of the top of the screen.
constexpr engine::Vec2 RowAt{0, -215};
constexpr engine::Vec2 RowSize{700, 140};
/// Above the world and the goal panel, below the menus.
constexpr int RowSortingOrder = 6;
constexpr int MostIndicators = 6;

engine::UiImage* Image(engine::Scene& scene, const char* name, engine::Entity* parent,
                       engine::Vec2 at, engine::Vec2 size, const char* sprite) {
    auto* image =
        UiBox(scene, name, parent, {0.5f, 0.5f}, at, size)->AddComponent<engine::UiImage>();
    image->Sprite = sprite ? SpriteOrReport(scene, sprite) : nullptr;
    image->RaycastTarget = false;
    return image;
}

void BuildIndicator(engine::Entity& root) {
    engine::Scene& scene = root.GetScene();
    root.SetLayer(Layer::UI);
    auto* rect = root.AddComponent<engine::UiRect>();
    rect->Size = IndicatorSize;
    Image(scene, "Back", &root, {0, 0}, IndicatorSize, "powerups/indicator_back");
    engine::UiImage* logo = Image(scene, "Logo", &root, LogoAt, LogoSize, nullptr);
    engine::UiImage* fill =
        Image(scene, "Progress", &root, FillAt, FillSize, "powerups/indicator_fill");
    auto* indicator = MonoCache::AddTo<PowerupIndicator>(root);
    indicator->Logo = logo;
    indicator->Progress = fill;
}

engine::Entity* BuildRow(engine::Scene& scene, engine::Entity* parent) {
    engine::Entity* hud = scene.CreateEntity("Powerup Row", parent, true);
    hud->AddComponent<engine::Canvas>()->SortingOrder = RowSortingOrder;
    hud->AddComponent<engine::UiRect>()->StretchToParent();
    engine::Entity* row = UiBox(scene, "Powerups", hud, {0.5f, 1}, RowAt, RowSize);
    row->AddComponent<PowerupHandler>()->Indicator = scene.FindTemplate(IndicatorPath);
    // The indicators hang on the row as buffs start: the first buff of a run allocates nothing.
    row->ReserveChildren(MostIndicators);
    return hud;
}

// ---- the mouse's second scheme ---------------------------------------------------------------

engine::Entity* BuildMouseSchemes(engine::Scene& scene, engine::Entity* parent) {
    engine::Entity* mouse = scene.CreateEntity("Mouse", parent, true);
    mouse->AddComponent<InputHandlerBk>();
    // The toggle holds the preference until the settings panel shows it.
    engine::Entity* setting = scene.CreateEntity("ClickSettings", mouse, true);
    setting->AddComponent<engine::Toggle>();
    setting->AddComponent<ClickSettings>();
    mouse->AddComponent<MouseScheme>();
    return mouse;
}

/// Pickups meet the hero only: no kunai, blast or enemy takes them.
void KeepPickupsToTheHero() {
    for (int l = 0; l < Layer::Count; ++l)
        engine::Physics::IgnoreLayerCollision(Layer::Powerup, l, l != Layer::Hero);
}

// ---- the spots --------------------------------------------------------------------------------

/// Where a setup's powerup may float (platform units, clear of its markers and thorns), and how
/// often one does.
struct Spot {
    const char* Setup;
    float X, Y;
};
constexpr float SpotChance = 0.35f;
constexpr Spot Spots[] = {
    {"Setup/Flat/Busy", 26, 7},    {"Setup/Flat/Light", 16, 6}, {"Setup/StepUp/Busy", 20, 9},
    {"Setup/StepUp/Light", 36, 8}, {"Setup/Dip/Busy", 44, 6},   {"Setup/Dip/Light", 20, 5},
    {"Setup/Gap/Busy", 28, 5},     {"Setup/Gap/Light", 40, 6},
};

}  // namespace

engine::Entity* BuildBuffs(engine::Scene& scene, Cacher& pool) {
    KeepPickupsToTheHero();
    scene.RegisterTemplate(IndicatorPath, BuildIndicator);
    pool.Preload(scene.FindTemplate(IndicatorPath), MostIndicators);
    engine::Entity* root = scene.CreateEntity("Buffs", nullptr, false);
    auto* manager = root->AddComponent<PowerupManager>();
    for (const PickupKind& kind : Pickups()) {
        engine::Template* tpl =
            scene.RegisterTemplate(kind.Path, [&kind](engine::Entity& e) { BuildPickup(e, kind); });
        manager->AllPowerups.push_back(tpl);
        pool.Preload(tpl, MostPickupsOfAKind);
    }
    for (const Thrown& thrown : BuffProjectiles) {
        engine::Template* tpl = scene.FindTemplate(thrown.Path);
        pool.Preload(tpl, thrown.Count);
        // Looked at once now: the HUD's first look at a buff's projectile builds nothing in play.
        if (tpl) tpl->Prototype();
    }
    BuildRow(scene, root);
    BuildMouseSchemes(scene, root);
    return root;
}

void AddPowerupSpot(engine::Entity& setup, std::string_view setupPath) {
    engine::Scene& scene = setup.GetScene();
    for (const Spot& spot : Spots) {
        if (setupPath != spot.Setup) continue;
        engine::Entity* e = scene.CreateEntity("PowerupSpot", &setup, true);
        e->SetLocalPosition({spot.X, spot.Y, 0});
        e->AddComponent<engine::SpriteRenderer>()->Sprite =
            scene.LoadResource<engine::Sprite>("powerups/spot");
        auto* randomizer = e->AddComponent<PowerupRandomizer>();
        randomizer->PresenceChance = SpotChance;
        for (const char* kind : {NeedlePowerupPath, BombPowerupPath, GhostPowerupPath})
            if (engine::Template* tpl = scene.FindTemplate(kind)) randomizer->Types.push_back(tpl);
    }
}

}  // namespace content
