#include "content/WorldContent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/EnemyContent.h"
#include "content/Layers.h"
#include "content/SceneryContent.h"
#include "content/TutorialContent.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/persistence/Cacher.h"
#include "game/world/Ground.h"
#include "game/world/SetupCollection.h"
#include "game/world/PlatformConnector.h"
#include "game/world/StartingGround.h"

namespace content {

namespace {

using engine::Vec2;

// Every platform's surface starts at its own y = 0 and the next one begins at that height again,
// so however the chain is shuffled the course never drifts toward the fall-out depth of -40.
// The ground reaches this far down: below the bottom of the view.
constexpr float PlatformDepth = 20;
// Room above the highest surface in the art for the grass tufts.
constexpr float GrassHeight = 0.6f;
// Where the hero's centre is when it stands on a surface (its box is 3 units tall).
constexpr float HeroStandHeight = 1.6f;
// A small bevel on each platform's leading top corner, so a box sliding in from the previous
// platform rides over the seam instead of catching on it.
constexpr float LeadingBevel = 0.3f;
// Guides: a tall, thin trigger the running hero cannot miss; they lead this far onto what follows.
constexpr Vec2 GuideSize{2, 5};
constexpr float LandingInset = 5;
// An end guide stands this far before the platform's right end.
constexpr float EndGuideInset = 5;
// A hop over thorns starts this far before the strip's centre and lands this far past it.
constexpr float HopRunUp = 7;
constexpr float HopLanding = 6;
// Thorns: the spiky strip's art and the part of it that hurts.
constexpr Vec2 ThornArtSize{4, 1.4f};
constexpr Vec2 ThornHurtSize{3.6f, 0.9f};
// Ground in front of the backdrop, thorns tucked behind the ground's rim, both behind the hero.
constexpr int GroundSortingOrder = 10;
constexpr int ThornSortingOrder = 9;
// The chain during play: the platform behind the camera plus three; any two platforms that follow
// one another are wider than the widest view plus a quarter second of the autopilot's run.
constexpr int ChainLength = 4;
// The menu platform: the hero waits this far in, and the initial one is placed so that is x = 0.
constexpr float MenuStandX = 30;
constexpr const char* InitialPlatformName = "InitialPlatform";

struct Thorns {
    float X;        // centre of the strip
    float Surface;  // height of the surface it grows from
};

struct Guide {
    float X;
    float Surface;
    Vec2 Target;  // where it leads, in the platform's own units
    const char* TargetName = "Target";
};

struct PlatformKind {
    const char* Path;
    const char* Sprite;
    /// The art's width: the chain measures the sprite, so the two must agree.
    float Width;
    Vec2 EndOffset;
    /// The solid ground as convex outlines, counter-clockwise, in the platform's units.
    std::vector<std::vector<Vec2>> Solids;
    std::vector<Thorns> Hazards;
    std::vector<Guide> Guides;
    std::vector<const char*> Next;
    bool Starting = false;
};

constexpr const char* Flat = "Ground/Flat";
constexpr const char* StepUp = "Ground/StepUp";
constexpr const char* Dip = "Ground/Dip";
constexpr const char* Gap = "Ground/Gap";
constexpr const char* Menu = "Ground/Menu";
constexpr const char* Tutorial = "Ground/Tutorial";

/// A block from x0 to x1 whose top is at `top`, its top-left corner bevelled when it leads.
std::vector<Vec2> Block(float x0, float x1, float top, bool leading) {
    if (!leading) return {{x0, -PlatformDepth}, {x1, -PlatformDepth}, {x1, top}, {x0, top}};
    return {{x0, -PlatformDepth},
            {x1, -PlatformDepth},
            {x1, top},
            {x0 + LeadingBevel, top},
            {x0, top - LeadingBevel}};
}

/// A guide at the right end that carries the hero onto the start of whatever follows.
Guide EndGuide(float width, Vec2 endOffset, float surface) {
    return {width - EndGuideInset,
            surface,
            {width + endOffset.x + LandingInset, endOffset.y + HeroStandHeight}};
}

/// A guide that hops the hero over a thorn strip.
Guide HopOver(const Thorns& t) {
    return {t.X - HopRunUp, t.Surface, {t.X + HopLanding, t.Surface + HeroStandHeight}};
}

const std::vector<PlatformKind>& Kinds() {
    static const std::vector<PlatformKind> kinds = [] {
        std::vector<PlatformKind> k;
        {  // level ground with a thorn strip in the middle
            const Thorns thorns{23, 0};
            k.push_back({Flat,
                         "world/ground_flat",
                         40,
                         {0, 0},
                         {Block(0, 40, 0, true)},
                         {thorns},
                         {HopOver(thorns), EndGuide(40, {0, 0}, 0)},
                         {StepUp, Dip, Gap}});
        }
        {  // a ramp up onto a raised shelf with thorns; the next platform begins 2 lower
            const Thorns thorns{36, 2};
            k.push_back({StepUp,
                         "world/ground_step_up",
                         48,
                         {0, 0},
                         {Block(0, 18, 0, true),
                          {{18, -PlatformDepth}, {48, -PlatformDepth}, {48, 2}, {22, 2}, {18, 0}}},
                         {thorns},
                         {HopOver(thorns), EndGuide(48, {0, 0}, 2)},
                         {Flat, Dip, Gap}});
        }
        {  // a step down into a hollow and a ramp back up
            k.push_back(
                {Dip,
                 "world/ground_dip",
                 56,
                 {0, 0},
                 {Block(0, 16, 0, true),
                  Block(16, 40, -2.5f, false),
                  {{40, -PlatformDepth}, {56, -PlatformDepth}, {56, 0}, {46, 0}, {40, -2.5f}}},
                 {},
                 {EndGuide(56, {0, 0}, 0)},
                 {Flat, StepUp, Gap}});
        }
        {  // a long run with thorns, ending at a gap the hero has to dash across
            const Thorns thorns{32, 0};
            const Vec2 gap{7, 0};
            k.push_back({Gap,
                         "world/ground_gap",
                         64,
                         gap,
                         {Block(0, 64, 0, true)},
                         {thorns},
                         {HopOver(thorns), EndGuide(64, gap, 0)},
                         {Flat, StepUp, Dip}});
        }
        {  // the menu platform: the hero waits on it; its first guide sends the victory run home
            PlatformKind menu{
                Menu,
                "world/ground_menu",
                72,
                {0, 0},
                {Block(0, 72, 0, true)},
                {},
                {{7, 0, {MenuStandX, HeroStandHeight}, "Finish"}, EndGuide(72, {0, 0}, 0)},
                {Flat, StepUp, Dip, Gap}};
            menu.Starting = true;
            k.push_back(menu);
        }
        {  // the tutorial's long, quiet platform: long enough that the lessons never show its end
            k.push_back({Tutorial,
                         "world/ground_tutorial",
                         144,
                         {0, 0},
                         {Block(0, 144, 0, true)},
                         {},
                         {EndGuide(144, {0, 0}, 0)},
                         {Flat}});
        }
        return k;
    }();
    return kinds;
}

const PlatformKind* KindOf(const std::string& path) {
    for (const PlatformKind& kind : Kinds())
        if (path == kind.Path) return &kind;
    return nullptr;
}

float HighestSurface(const PlatformKind& kind) {
    float top = 0;
    for (const auto& solid : kind.Solids)
        for (Vec2 p : solid) top = p.y > top ? p.y : top;
    return top;
}

/// The art, or a plain block of the same size when it is missing, so the course still measures
/// right (a platform's width is its sprite's width).
const engine::Sprite* SpriteOf(engine::Scene& scene, const char* path, Vec2 size, Vec2 pivot) {
    if (const auto* sprite = scene.LoadResource<engine::Sprite>(path)) return sprite;
    engine::Log::Fatal("world: sprite ", path, " is missing; drawing a plain block instead");
    return engine::SpriteLibrary::Add(scene, engine::Sprite::Plain(path, size, pivot));
}

void AddGuide(engine::Entity& platform, const Guide& guide) {
    engine::Scene& scene = platform.GetScene();
    engine::Entity* marker = scene.CreateEntity("Guide", &platform, true);
    marker->SetTag("Guide");
    marker->SetLayer(Layer::Sensor);
    marker->SetLocalPosition({guide.X, guide.Surface, 0});
    auto* trigger = marker->AddComponent<engine::BoxCollider>(GuideSize, Vec2{0, GuideSize.y / 2});
    trigger->SetIsTrigger(true);
    // The first child is where the guide leads.
    engine::Entity* target = scene.CreateEntity(guide.TargetName, marker, true);
    target->SetLocalPosition({guide.Target.x - guide.X, guide.Target.y - guide.Surface, 0});
}

void AddThorns(engine::Entity& platform, const Thorns& thorns) {
    engine::Scene& scene = platform.GetScene();
    engine::Entity* strip = scene.CreateEntity("Thorns", &platform, true);
    strip->SetTag("Thorn");
    strip->SetLayer(Layer::Sensor);
    strip->SetLocalPosition({thorns.X, thorns.Surface, 0});
    auto* art = strip->AddComponent<engine::SpriteRenderer>();
    art->Sprite = SpriteOf(scene, "world/thorns", ThornArtSize, {0.5f, 0});
    art->SortingOrder = ThornSortingOrder;
    auto* hurt =
        strip->AddComponent<engine::BoxCollider>(ThornHurtSize, Vec2{0, ThornHurtSize.y / 2});
    hurt->SetIsTrigger(true);
}

void BuildPlatform(engine::Entity& root, const PlatformKind& kind, bool pooled) {
    engine::Scene& scene = root.GetScene();
    root.SetTag("Ground");  // kunai bounce off it
    root.SetLayer(Layer::Ground);

    const float top = HighestSurface(kind) + GrassHeight;
    const Vec2 artSize{kind.Width, top + PlatformDepth};
    auto* art = root.AddComponent<engine::SpriteRenderer>();
    art->Sprite = SpriteOf(scene, kind.Sprite, artSize, {0, PlatformDepth / artSize.y});
    art->SortingOrder = GroundSortingOrder;

    // No body of their own: each collider gets a static one that follows the platform.
    for (const auto& solid : kind.Solids) root.AddComponent<engine::PolygonCollider>(solid);

    Ground* ground = nullptr;
    if (kind.Starting) {
        auto* start =
            pooled ? MonoCache::AddTo<StartingGround>(root) : root.AddComponent<StartingGround>();
        start->StartingOffset = {MenuStandX, HeroStandHeight, 0};
        ground = start;
    } else {
        ground = pooled ? MonoCache::AddTo<Ground>(root) : root.AddComponent<Ground>();
    }
    ground->EndOffset = kind.EndOffset;
    if (pooled) ground->SetupList = AddEnemySetups(root, kind.Path);
    for (const char* next : kind.Next)
        if (engine::Template* tpl = scene.FindTemplate(next)) ground->Next.push_back(tpl);

    for (const Thorns& thorns : kind.Hazards) AddThorns(root, thorns);
    for (const Guide& guide : kind.Guides) AddGuide(root, guide);
    AddScenery(root, kind.Path);
    if (std::string_view(kind.Path) == Tutorial) AddTutorialLessons(root);
}

}  // namespace

void RegisterWorldTemplates(engine::Scene& scene) {
    for (const PlatformKind& kind : Kinds())
        scene.RegisterTemplate(kind.Path,
                               [&kind](engine::Entity& root) { BuildPlatform(root, kind, true); });
}

void PreloadPlatforms(engine::Scene& scene, Cacher& pool) {
    // A new play's preparation gives back the whole chain and builds all but its first platform
    // again in the same frame, before the pool can hand the old ones out: one kind may then stand
    // in the chain and the new one at once. Each platform carries one setup of its own kind.
    // The menu and tutorial platforms carry no enemies and stand at most two at once: the one
    // on its way back and the one swapped in.
    constexpr int MostOfAKind = ChainLength + ChainLength - 1;
    constexpr int MostOfAQuietKind = 2;
    for (const PlatformKind& kind : Kinds()) {
        engine::Template* tpl = scene.FindTemplate(kind.Path);
        if (!tpl || !tpl->Inspect<Ground>()) continue;
        pool.Preload(tpl, tpl->Inspect<Ground>()->SetupList ? MostOfAKind : MostOfAQuietKind);
        if (const SetupCollection* setups = tpl->Inspect<Ground>()->SetupList)
            for (engine::Template* setup : setups->Setups) pool.Preload(setup, MostOfAKind);
    }
}

engine::Entity* BuildInitialPlatform(engine::Scene& scene) {
    // Placed in the scene rather than taken from the pool: it only ever goes inactive.
    engine::Entity* entity = scene.CreateEntity(InitialPlatformName, nullptr, false);
    BuildPlatform(*entity, *KindOf(Menu), false);
    entity->SetPosition({-MenuStandX, 0, 0});
    return entity;
}

engine::Entity* BuildPlatformConnector(engine::Scene& scene) {
    StartingGround* initial = nullptr;
    for (engine::Entity* root : scene.Roots())
        if (root->Name() == InitialPlatformName)
            if ((initial = root->GetComponent<StartingGround>())) break;
    if (!initial) {
        engine::Log::Fatal("world: the platform chain needs the initial platform built first");
        return nullptr;
    }
    engine::Entity* entity = scene.CreateEntity("PlatformConnector", nullptr, false);
    auto* connector = entity->AddComponent<PlatformConnector>();
    connector->GroundBlocks = ChainLength;
    for (const char* path : {Flat, StepUp, Dip, Gap})
        if (engine::Template* tpl = scene.FindTemplate(path)) connector->Grounds.push_back(tpl);
    connector->MenuGround = scene.FindTemplate(Menu);
    connector->TutorialGround = scene.FindTemplate(Tutorial);
    connector->InitialPlatform = initial;
    return entity;
}

}  // namespace content
