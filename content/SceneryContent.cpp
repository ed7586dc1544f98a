#include "content/SceneryContent.h"

#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/hud/Rotator.h"
#include "game/world/ActiveChance.h"
#include "game/world/DisableOnEnd.h"
#include "game/world/Marker.h"
#include "game/world/MirroredBackground.h"
#include "game/world/ParallaxLayer.h"
#include "game/world/SpritePicker.h"
#include "game/world/SpriteRandomizer.h"

namespace content {

namespace {

using engine::Vec2;

// Decorations stand behind the ground's rim, so the soil hides their feet; lanterns behind them.
constexpr int DecorSortingOrder = 9;
constexpr int LanternSortingOrder = 8;
constexpr int GlowSortingOrder = 7;
// One spot in four stays bare; pictures vary by a fifth either way.
constexpr float DecorEmptyChance = 0.25f;
constexpr float DecorSizeVariance = 0.2f;
constexpr float LanternChance = 0.5f;
// The lantern's window, where its glow is centred.
constexpr float LanternGlowHeight = 1.1f;
// The tree line: between the near hills and the course, drifting at a third of the camera.
constexpr float TreeLineFollow = 0.3f;
constexpr float TreeLineOffsetY = -6.5f;
constexpr int TreeLineSortingOrder = -60;
constexpr const char* TreeLineTemplate = "Scenery/TreeLine";
// The marker's label: 4 by 1 world units.
constexpr Vec2 MarkerSize{400, 100};
constexpr float MarkerScale = 0.01f;

/// One layer of the backdrop, from the farthest.
struct BackdropLayer {
    const char* Sprite;
    float Follow;
    float OffsetY;
    float OffsetAcross;
    int Order;
    bool Tiled;
};
// The sky's picture is stretched sideways over a wide view (a gradient loses nothing by it); the
// sun is its own picture so it stays round. Hill layers repeat: five tiles cover a view four
// times as wide as it is high.
constexpr BackdropLayer Backdrop[] = {
    {"world/sky", 1.0f, 0, 0, -100, false},          {"world/sun", 1.0f, -4.5f, 0.48f, -98, false},
    {"demo/hills_far", 0.85f, -14, 0, -90, true},    {"demo/hills_mid", 0.7f, -15, 0, -80, true},
    {"demo/hills_near", 0.5f, -14.5f, 0, -70, true},
};
constexpr int HillTiles = 5;
constexpr const char* SkySprite = "world/sky";
constexpr const char* SunSprite = "world/sun";
// The rays behind the sun turn a few degrees a second, on game time: the evening stands still
// with the game. They turn in steps of a few tenths of a pixel at their tips, too fine to see,
// so the sky, hills and sun around them are drawn again only at each step.
constexpr int SunRaysTurn = 3;
constexpr float SunRaysStep = 0.1f;
constexpr int SunRaysSortingOrder = -99;

constexpr const char* Folders[] = {"world/decor/grass", "world/decor/rock", "world/decor/shrub"};
constexpr const char* PickersName = "ScenerySprites";

/// Where decorations stand on each platform: the x along it and the surface's height there.
struct Spot {
    float X;
    float Surface;
};
struct PlatformScenery {
    const char* Path;
    std::vector<Spot> Decor;
    std::vector<Spot> Lanterns;
};

const std::vector<PlatformScenery>& Table() {
    // Clear of the thorn strips and the guides' landing points; the surfaces are the platforms'.
    static const std::vector<PlatformScenery> table{
        {"Ground/Flat", {{4, 0}, {11, 0}, {16, 0}, {30, 0}, {36, 0}}, {{8, 0}}},
        {"Ground/StepUp", {{4, 0}, {10, 0}, {15, 0}, {26, 2}, {30, 2}, {44, 2}}, {{28, 2}}},
        {"Ground/Dip",
         {{5, 0}, {12, 0}, {20, -2.5f}, {27, -2.5f}, {35, -2.5f}, {51, 0}},
         {{31, -2.5f}}},
        {"Ground/Gap", {{5, 0}, {13, 0}, {22, 0}, {41, 0}, {49, 0}, {56, 0}}, {{18, 0}, {45, 0}}},
        {"Ground/Menu", {{12, 0}, {19, 0}, {41, 0}, {50, 0}, {63, 0}}, {{22, 0}, {38, 0}}},
        {"Ground/Tutorial",
         {{8, 0}, {20, 0}, {34, 0}, {52, 0}, {66, 0}, {80, 0}, {102, 0}, {116, 0}, {130, 0}},
         {{28, 0}, {60, 0}, {110, 0}}},
    };
    return table;
}

/// The scene's shared sprite pickers, made the first time a platform asks: a picker's walk is
/// what keeps neighbouring decorations apart, so every decoration draws from the same ones.
std::vector<engine::Handle<SpritePicker>> Pickers(engine::Scene& scene) {
    engine::Entity* holder = nullptr;
    for (engine::Entity* root : scene.Roots())
        if (root->Name() == PickersName) holder = root;
    if (!holder) {
        holder = scene.CreateEntity(PickersName, nullptr, true);
        for (const char* folder : Folders)
            holder->AddComponent<SpritePicker>()->ResourcePath = folder;
    }
    std::vector<SpritePicker*> found;
    holder->GetComponents(found);
    return {found.begin(), found.end()};
}

void AddDecoration(engine::Entity& platform, Spot spot,
                   const std::vector<engine::Handle<SpritePicker>>& pickers) {
    engine::Entity* e = platform.GetScene().CreateEntity("Decoration", &platform, true);
    e->SetLocalPosition({spot.X, spot.Surface, 0});
    auto* sr = e->AddComponent<engine::SpriteRenderer>();
    sr->SortingOrder = DecorSortingOrder;
    auto* variation = e->AddComponent<SpriteRandomizer>();
    variation->EmptyChance = DecorEmptyChance;
    variation->SizeVariance = DecorSizeVariance;
    variation->SpriteCollection = pickers;
}

void AddLantern(engine::Entity& platform, Spot spot) {
    engine::Scene& scene = platform.GetScene();
    engine::Entity* lantern = scene.CreateEntity("Lantern", &platform, true);
    lantern->SetLocalPosition({spot.X, spot.Surface, 0});
    auto* stone = lantern->AddComponent<engine::SpriteRenderer>();
    stone->Sprite = scene.LoadResource<engine::Sprite>("world/decor/lantern");
    stone->SortingOrder = LanternSortingOrder;
    lantern->AddComponent<ActiveChance>()->Chance = LanternChance;

    engine::Entity* glow = scene.CreateEntity("Glow", lantern, true);
    glow->SetLocalPosition({0, LanternGlowHeight, 0});
    auto* halo = glow->AddComponent<engine::SpriteRenderer>();
    halo->Sprite = scene.LoadResource<engine::Sprite>("world/decor/lantern_glow");
    halo->SortingOrder = GlowSortingOrder;
    // The lanterns burn while a run goes on; the light comes back with the platform.
    lantern->AddComponent<DisableOnEnd>()->Components = {halo};
}

void BuildMarker(engine::Entity& root) {
    engine::Scene& scene = root.GetScene();
    root.SetLocalScale({MarkerScale, MarkerScale, 1});
    root.AddComponent<engine::Canvas>()->WorldSpace = true;
    root.AddComponent<engine::UiRect>()->Size = MarkerSize;
    engine::Entity* label = scene.CreateEntity("Text", &root, true);
    label->AddComponent<engine::UiRect>()->StretchToParent();
    auto* text = label->AddComponent<engine::UiText>();
    text->FontSize = MarkerSize.y * 0.6f;
    text->RaycastTarget = false;
    root.AddComponent<Marker>();
}

void AddSunRays(engine::Entity& sun) {
    engine::Scene& scene = sun.GetScene();
    engine::Entity* rays = scene.CreateEntity("rays", &sun, true);
    auto* r = rays->AddComponent<engine::SpriteRenderer>();
    r->Sprite = scene.LoadResource<engine::Sprite>("world/sun_rays");
    r->SortingOrder = SunRaysSortingOrder;
    auto* turn = rays->AddComponent<Rotator>();
    turn->AnglesPerSecond = SunRaysTurn;
    turn->StepDegrees = SunRaysStep;
}

}  // namespace

void AddScenery(engine::Entity& platform, const char* path) {
    for (const PlatformScenery& s : Table()) {
        if (std::string(path) != s.Path) continue;
        const auto pickers = Pickers(platform.GetScene());
        for (Spot spot : s.Decor) AddDecoration(platform, spot, pickers);
        for (Spot spot : s.Lanterns) AddLantern(platform, spot);
    }
}

void BuildBackdrop(engine::Scene& scene) {
    for (const BackdropLayer& l : Backdrop) {
        const engine::Sprite* sprite = scene.LoadResource<engine::Sprite>(l.Sprite);
        engine::Entity* layer = scene.CreateEntity(l.Sprite, nullptr, false);
        auto* parallax = layer->AddComponent<ParallaxLayer>();
        parallax->Follow = l.Follow;
        parallax->OffsetY = l.OffsetY;
        parallax->OffsetAcross = l.OffsetAcross;
        const float width = sprite ? sprite->Size().x : 0;
        parallax->TileWidth = l.Tiled ? width : 0;
        if (std::string(l.Sprite) == SkySprite) parallax->CoverWidth = width;
        const int tiles = l.Tiled ? HillTiles : 1;
        for (int i = 0; i < tiles; ++i) {
            engine::Entity* tile = scene.CreateEntity("tile", layer, true);
            tile->SetLocalPosition({static_cast<float>(i - tiles / 2) * width, 0, 0});
            auto* r = tile->AddComponent<engine::SpriteRenderer>();
            r->Sprite = sprite;
            r->SortingOrder = l.Order;
        }
        if (std::string(l.Sprite) == SunSprite) AddSunRays(*layer);
        layer->SetActive(true);
    }
}

void BuildScenery(engine::Scene& scene) {
    scene.RegisterTemplate(Marker::TypeName, BuildMarker);
    const engine::Sprite* art = scene.LoadResource<engine::Sprite>("world/treeline");
    scene.RegisterTemplate(TreeLineTemplate, [art](engine::Entity& root) {
        auto* sr = root.AddComponent<engine::SpriteRenderer>();
        sr->Sprite = art;
        sr->SortingOrder = TreeLineSortingOrder;
    });

    engine::Entity* layer = scene.CreateEntity("TreeLine", nullptr, false);
    auto* parallax = layer->AddComponent<ParallaxLayer>();
    parallax->Follow = TreeLineFollow;
    parallax->OffsetY = TreeLineOffsetY;
    // The tile and its mirror leave at least one tile's width around the camera.
    if (const engine::Sprite* a = art) parallax->CoverWidth = a->Size().x;
    engine::Entity* tile = scene.Instantiate(*scene.FindTemplate(TreeLineTemplate), {}, 0, layer);
    layer->AddComponent<MirroredBackground>()->Background = tile;
    layer->SetActive(true);
}

}  // namespace content
