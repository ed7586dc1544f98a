#include "content/EnemyContent.h"

#include <string_view>
#include <vector>

#include "content/Layers.h"
#include "content/PowerupContent.h"
#include "content/ProjectileContent.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemy/AggroDetection.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyRandomizer.h"
#include "game/persistence/Cacher.h"
#include "game/enemy/EnemySpore.h"
#include "game/enemy/FaceHero.h"
#include "game/enemy/HealthBar.h"
#include "game/persistence/MonoCache.h"
#include "game/ui/OnScreenCounter.h"
#include "game/world/SetupCollection.h"

namespace content {

namespace {

using engine::Vec2;

// Drawn behind the hero (20), the bar over its own enemy.
constexpr int EnemySortingOrder = 16;
constexpr int HealthFrameSortingOrder = 17;
constexpr int HealthFillSortingOrder = 18;
constexpr int SporeSortingOrder = 15;

// Bodies: heavy enough not to be nudged about, with the hero's own snappy gravity.
constexpr float EnemyMass = 2;
constexpr float EnemyGravityScale = 4;
constexpr float EnemyDrag = 0.5f;
constexpr float FeetFriction = 1;

/// Where the colliders of one body shape sit, in the enemy's own units: the origin is the point
/// it stands on, and it is drawn facing right.
struct BodyLayout {
    Vec2 BodySize, BodyCenter;
    Vec2 HeadCenter;
    float HeadRadius;
    Vec2 FeetSize, FeetCenter;
    Vec2 ShieldSize, ShieldCenter;
    /// Where the range is centred and where the health bar floats.
    Vec2 Eyes;
    float BarHeight;
};

// A standing body about 3.6 units tall; the shield covers its front from shin to shoulder.
constexpr BodyLayout StandingBody{{1.1f, 2.4f}, {0, 1.25f}, {0.16f, 2.8f}, 0.45f,
                                  {1.0f, 0.3f}, {0, 0.15f}, {0.5f, 1.7f},  {0.75f, 1.65f},
                                  {0, 1.8f},    3.75f};
// A flyer's body is shorter, hanging under its wings; its claws are what it lands on.
constexpr BodyLayout HoveringBody{{1.0f, 1.5f}, {0, 1.45f}, {0.24f, 2.4f}, 0.4f,
                                  {0.9f, 0.3f}, {0, 0.15f}, {0.45f, 1.4f}, {0.72f, 1.24f},
                                  {0, 1.6f},    3.3f};

struct EnemyKind {
    const char* Path;
    /// The animation table and the picture shown before it first plays.
    const char* Animations;
    const char* FirstFrame;
    bool Flyer, Shooter, Shielder;
    /// The first level at which markers may place it.
    int StartingLevel;
    /// The range in which it notices (and a fighter slashes) the hero, and its growth per level.
    float Range, RangePerLevel;
    /// Shooters keep facing the hero; fighters turn only after the hero lands.
    bool ContinuousFacing;
};

// Fighters slash whoever is in their range, so theirs is a blade's reach; shooters notice the
// hero from across the screen. Kinds unlock with the levels whose goals ask for them.
const EnemyKind Kinds[] = {
    {GroundFighter, "enemy/ground_fighter", "enemy/ground_fighter_stand_1", false, false, false, 1,
     4.5f, 0.08f, false},
    {GroundShooter, "enemy/ground_shooter", "enemy/ground_shooter_stand_1", false, true, false, 2,
     14, 0.2f, true},
    {FlyingFighter, "enemy/flying_fighter", "enemy/flying_fighter_fly_1", true, false, false, 3, 5,
     0.08f, false},
    {GroundFighterShield, "enemy/ground_fighter_shield", "enemy/ground_fighter_shield_stand_1",
     false, false, true, 4, 4.5f, 0.08f, false},
    {FlyingShooter, "enemy/flying_shooter", "enemy/flying_shooter_fly_1", true, true, false, 6, 17,
     0.25f, true},
    {GroundShooterShield, "enemy/ground_shooter_shield", "enemy/ground_shooter_shield_stand_1",
     false, true, true, 9, 14, 0.2f, true},
    {FlyingFighterShield, "enemy/flying_fighter_shield", "enemy/flying_fighter_shield_fly_1", true,
     false, true, 11, 5, 0.08f, false},
};

// ---- the enemies -----------------------------------------------------------------------------

engine::Entity* Part(engine::Entity& root, const char* name, int layer, const char* tag) {
    engine::Entity* e = root.GetScene().CreateEntity(name, &root, true);
    e->SetLayer(layer);
    e->SetTag(tag);
    return e;
}

const engine::Sprite* SpriteOrReport(const engine::Scene& scene, const char* path) {
    const auto* sprite = scene.LoadResource<engine::Sprite>(path);
    if (!sprite) engine::Log::Error("enemies: no sprite \"", path, "\"; it will not show");
    return sprite;
}

void AddColliders(engine::Entity& root, const BodyLayout& at, bool shielder) {
    // Kunai find enemies by their tag, dashes by their layer; body and head only report blows.
    engine::Entity* body = Part(root, "Body", Layer::Enemy, "Enemy");
    body->AddComponent<engine::BoxCollider>(at.BodySize, at.BodyCenter)->SetIsTrigger(true);
    engine::Entity* head = Part(root, "Head", Layer::Enemy, "Enemy");
    head->AddComponent<engine::CircleCollider>(at.HeadRadius, at.HeadCenter)->SetIsTrigger(true);
    // The feet are solid against the ground, and stay so while the body falls dying.
    engine::Entity* feet = Part(root, "Feet", Layer::Enemy, "Enemy");
    feet->AddComponent<engine::BoxCollider>(at.FeetSize, at.FeetCenter)->SetFriction(FeetFriction);
    if (shielder) {
        engine::Entity* shield = Part(root, "Shield", Layer::Shield, "Shield");
        shield->AddComponent<engine::BoxCollider>(at.ShieldSize, at.ShieldCenter)
            ->SetIsTrigger(true);
    }
}

AggroDetection* AddDetection(engine::Entity& root, const EnemyKind& kind, const BodyLayout& at) {
    engine::Entity* range = Part(root, "Detection", Layer::Sensor, "Untagged");
    auto* circle = range->AddComponent<engine::CircleCollider>(kind.Range, at.Eyes);
    circle->SetIsTrigger(true);
    auto* detection = range->AddComponent<AggroDetection>();
    detection->Collider = circle;
    detection->TargetTag = "Hero";
    detection->AdditionalRangePerLevel = kind.RangePerLevel;
    return detection;
}

HealthBar* AddHealthBar(engine::Entity& root, const BodyLayout& at) {
    engine::Scene& scene = root.GetScene();
    engine::Entity* bar = scene.CreateEntity("HealthBar", &root, true);
    bar->SetLocalPosition({0, at.BarHeight, 0});
    auto* frame = bar->AddComponent<engine::SpriteRenderer>();
    frame->Sprite = SpriteOrReport(scene, "enemy/health_frame");
    frame->SortingOrder = HealthFrameSortingOrder;
    engine::Entity* fill = scene.CreateEntity("Fill", bar, true);
    auto* fillSprite = fill->AddComponent<engine::SpriteRenderer>();
    fillSprite->Sprite = SpriteOrReport(scene, "enemy/health_fill");
    fillSprite->SortingOrder = HealthFillSortingOrder;
    auto* health = fill->AddComponent<HealthBar>();
    health->Frame = frame;
    return health;
}

void BuildEnemy(engine::Entity& root, const EnemyKind& kind) {
    engine::Scene& scene = root.GetScene();
    const BodyLayout& at = kind.Flyer ? HoveringBody : StandingBody;
    root.SetLayer(Layer::Enemy);
    root.SetTag("Enemy");

    // The drawing and the animations sit on the enemy itself: the animation points reach it
    // there, and the dying fade takes this sprite.
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->Sprite = SpriteOrReport(scene, kind.FirstFrame);
    sprite->SortingOrder = EnemySortingOrder;
    auto* animator = root.AddComponent<engine::Animator>();
    animator->Controller = scene.LoadResource<engine::AnimationController>(kind.Animations);
    if (!animator->Controller)
        engine::Log::Error("enemies: no animations \"", kind.Animations, "\" for ", kind.Path);

    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->SetMass(EnemyMass);
    rb->SetGravityScale(EnemyGravityScale);
    rb->SetDrag(EnemyDrag);
    rb->SetFreezeRotation(true);
    AddColliders(root, at, kind.Shielder);

    auto* facing = root.AddComponent<FaceHero>();
    facing->Continuous = kind.ContinuousFacing;
    root.AddComponent<OnScreenCounter>();

    auto* enemy = MonoCache::AddTo<enemy::Enemy>(root);
    enemy->StartingLevel = kind.StartingLevel;
    enemy->Flyer = kind.Flyer;
    enemy->Shooter = kind.Shooter;
    enemy->Shielder = kind.Shielder;
    enemy->Facing = facing;
    enemy->Animator = animator;
    enemy->Rb = rb;
    enemy->Detection = AddDetection(root, kind, at);
    enemy->HealthBar = AddHealthBar(root, at);
    if (kind.Shooter) enemy->Kunai = scene.FindTemplate(EnemyKunaiPath);
}

// ---- the kunai -------------------------------------------------------------------------------

// The shooters' kunai: light, fast, bent by a little gravity into an arc when tossed.
// ---- the spore -------------------------------------------------------------------------------

// Spores drift in from level 5 on, and split in fours.
constexpr int SporeStartingLevel = 5;
constexpr int SporeCopies = 4;
constexpr float SporeMass = 1;
// Copies leave the split fast and drift to a float.
constexpr float SporeDrag = 2.5f;
constexpr float SporeReach = 1.0f;
constexpr float SporeTouch = 0.8f;

void BuildSpore(engine::Entity& root) {
    engine::Scene& scene = root.GetScene();
    root.SetLayer(Layer::Enemy);
    root.SetTag("Enemy");
    auto* sprite = root.AddComponent<engine::SpriteRenderer>();
    sprite->Sprite = SpriteOrReport(scene, "enemy/spore_float_1");
    sprite->SortingOrder = SporeSortingOrder;
    auto* animator = root.AddComponent<engine::Animator>();
    animator->Controller = scene.LoadResource<engine::AnimationController>("enemy/spore");
    auto* rb = root.AddComponent<engine::Rigidbody>();
    rb->SetMass(SporeMass);
    rb->SetGravityScale(0);
    rb->SetDrag(SporeDrag);
    // Struck by dashes (its layer), kunai and blasts (its tag).
    auto* reach = root.AddComponent<engine::CircleCollider>(SporeReach);
    reach->SetIsTrigger(true);
    // What stings the hero: the hero's body meets sensors, not enemies.
    engine::Entity* touch = Part(root, "Touch", Layer::Sensor, "Untagged");
    auto* sting = touch->AddComponent<engine::CircleCollider>(SporeTouch);
    sting->SetIsTrigger(true);

    auto* spore = MonoCache::AddTo<enemy::EnemySpore>(root);
    spore->StartingLevel = SporeStartingLevel;
    spore->SporeMultiplication = SporeCopies;
    spore->SporeTemplate = scene.FindTemplate(Spore);
    spore->Rb = rb;
    spore->Collider = reach;
    spore->Touch = sting;
    spore->Animator = animator;
}

// ---- the setups ------------------------------------------------------------------------------

/// One place where an enemy may stand, in its platform's units (x along, y the surface there or
/// a height in the air), with the kinds it draws from.
struct Marker {
    float X, Y;
    std::vector<const char*> Types;
    float DisableChance;
};

// Markers by what they may hold. A kind the level has not unlocked passes its turn to the next
// one in the list, so the first kind of a list is its fallback; lists of late kinds only stay
// empty early on: level 1 meets a fighter or two per platform, level 20 a crowd.
Marker Ground(float x, float y) {
    return {x, y, {GroundFighter, GroundShooter, GroundFighterShield, GroundShooterShield}, 0.2f};
}
Marker Grunt(float x, float y) {
    return {x, y, {GroundFighter, GroundFighterShield, GroundShooter}, 0.55f};
}
Marker Guard(float x, float y) {
    return {x, y, {GroundShooterShield, GroundFighterShield, GroundShooter}, 0.15f};
}
Marker Air(float x, float y) {
    return {x, y, {FlyingFighter, FlyingShooter, FlyingFighterShield}, 0.2f};
}
Marker HighAir(float x, float y) {
    return {x, y, {FlyingShooter, FlyingFighterShield, Spore}, 0.2f};
}
Marker Elite(float x, float y) {
    return {x, y, {FlyingFighterShield, GroundShooterShield}, 0.25f};
}
Marker Drift(float x, float y) {
    return {x, y, {Spore}, 0.6f};
}

struct SetupPlan {
    const char* Platform;
    const char* Path;
    std::vector<Marker> Markers;
};

// Surfaces as the platforms are drawn: Flat is level with thorns at 21-25; StepUp rises from 0
// to a shelf at 2 between 18 and 22, thorns at 34-38; Dip sinks to -2.5 between 16 and 40;
// Gap runs level for 64 with thorns at 30-34. Nobody stands on thorns or where a hop lands.
const std::vector<SetupPlan>& Plans() {
    static const std::vector<SetupPlan> plans = {
        {"Ground/Flat",
         "Setup/Flat/Busy",
         {Ground(11, 0), Grunt(33, 0), Guard(37, 0), Air(19, 7), HighAir(31, 10), Elite(5, 0)}},
        {"Ground/Flat", "Setup/Flat/Light", {Grunt(9, 0), Ground(35, 0), Drift(24, 8)}},
        {"Ground/StepUp",
         "Setup/StepUp/Busy",
         {Ground(9, 0), Grunt(26, 2), Guard(45, 2), Air(15, 8), HighAir(36, 11), Elite(30, 2)}},
        {"Ground/StepUp", "Setup/StepUp/Light", {Ground(27, 2), Grunt(44, 2), Air(12, 7)}},
        {"Ground/Dip",
         "Setup/Dip/Busy",
         {Ground(24, -2.5f), Grunt(33, -2.5f), Guard(51, 0), Air(20, 6), HighAir(38, 9),
          Drift(28, 5), Elite(12, 0)}},
        {"Ground/Dip", "Setup/Dip/Light", {Ground(28, -2.5f), Grunt(10, 0), Air(44, 7)}},
        {"Ground/Gap",
         "Setup/Gap/Busy",
         {Ground(12, 0), Grunt(21, 0), Guard(44, 0), Ground(54, 0), Air(32, 9), HighAir(48, 11),
          Air(60, 7), Elite(40, 0)}},
        {"Ground/Gap", "Setup/Gap/Light", {Ground(15, 0), Grunt(46, 0), Air(56, 8), Drift(32, 7)}},
    };
    return plans;
}

void BuildSetup(engine::Entity& root, const SetupPlan& plan) {
    engine::Scene& scene = root.GetScene();
    bool holdsSpores = false;
    for (const Marker& m : plan.Markers) {
        engine::Entity* marker = scene.CreateEntity("Marker", &root, true);
        // A touch above the surface, so a body never starts inside the ground.
        marker->SetLocalPosition({m.X, m.Y + 0.05f, 0});
        auto* randomizer = marker->AddComponent<enemy::EnemyRandomizer>();
        for (const char* type : m.Types)
            if (engine::Template* tpl = scene.FindTemplate(type)) randomizer->Types.push_back(tpl);
        randomizer->DisableChance = m.DisableChance;
        randomizer->MostOfAKind = MostEnemiesOfAKind;
        for (const char* type : m.Types) holdsSpores = holdsSpores || std::string_view(type) == Spore;
    }
    AddPowerupSpot(root, plan.Path);
    MonoCache::AddTo<MonoCache>(root);
    // The enemies its markers place join the setup itself, and a spore's halves join it too, up
    // to as many as may be out at once: room for all of them now, so a split in play never
    // grows the setup's list of children.
    if (holdsSpores)
        root.ReserveChildren(root.ChildCount() + plan.Markers.size() +
                             static_cast<std::size_t>(enemy::EnemySpore::MostAtOnce));
}

}  // namespace

void RegisterEnemyTemplates(engine::Scene& scene) {
    for (const EnemyKind& kind : Kinds)
        scene.RegisterTemplate(kind.Path,
                               [&kind](engine::Entity& root) { BuildEnemy(root, kind); });
    scene.RegisterTemplate(Spore, BuildSpore);
    for (const SetupPlan& plan : Plans())
        scene.RegisterTemplate(plan.Path,
                               [&plan](engine::Entity& root) { BuildSetup(root, plan); });
}

void PreloadEnemies(engine::Scene& scene, Cacher& pool) {
    for (const EnemyKind& kind : Kinds) pool.Preload(scene.FindTemplate(kind.Path), MostEnemiesOfAKind);
    pool.Preload(scene.FindTemplate(Spore), enemy::EnemySpore::MostAtOnce);
}

SetupCollection* AddEnemySetups(engine::Entity& platform, const std::string& platformPath) {
    std::vector<engine::Template*> setups;
    for (const SetupPlan& plan : Plans())
        if (platformPath == plan.Platform)
            if (engine::Template* tpl = platform.GetScene().FindTemplate(plan.Path))
                setups.push_back(tpl);
    if (setups.empty()) return nullptr;
    auto* list = platform.AddComponent<SetupCollection>();
    list->Setups = std::move(setups);
    return list;
}

}  // namespace content
