// The scenery variation: sprite walks, decorations drawn anew on every return from the pool,
// pieces present by chance, the self-tiling backdrop, lights that go out when a run ends, and
// the debugging marker.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiText.h"
#include "game/core/GameplayManager.h"
#include "game/world/ActiveChance.h"
#include "game/world/DisableOnEnd.h"
#include "game/world/Marker.h"
#include "game/world/MirroredBackground.h"
#include "game/world/SpritePicker.h"
#include "game/world/SpriteRandomizer.h"

namespace {

using engine::Entity;

// GoogleTest builds this fixture afresh for each test, so every test has its own scene. The
// helpers hand out raw pointers to entities and components of that scene, good for the length of
// one test.
class SceneryTest : public ::testing::Test {
protected:
    // The random source is shared by the whole process. Seeding it here gives each test the same
    // draws whichever tests ran before it.
    SceneryTest() { engine::Random::Seed(3); }
    // The log switch is global too: turning it on here keeps a test that silenced it from
    // silencing the next.
    ~SceneryTest() override { engine::Log::SetEnabled(true); }

    /// `n` plain sprites under `folder`, in the order a picker walks them.
    std::vector<const engine::Sprite*> Folder(const std::string& folder, int n) {
        std::vector<const engine::Sprite*> sprites;
        for (int i = 0; i < n; ++i)
            sprites.push_back(engine::SpriteLibrary::Add(
                scene, engine::Sprite::Plain(folder + "/" + std::to_string(i), {2, 1})));
        return sprites;
    }
    SpritePicker* Picker(const std::string& folder) {
        // The entity is already active when ResourcePath is set, so the path can count only in
        // what runs later, such as the first GetNext.
        Entity* e = scene.CreateEntity("Picker", nullptr, true);
        auto* picker = e->AddComponent<SpritePicker>();
        picker->ResourcePath = folder;
        return picker;
    }
    /// A decoration built inactive, as a pooled platform's would be.
    SpriteRandomizer* Decoration(SpritePicker* picker) {
        // Starting inactive lets a test set the chances before the first activation, which already
        // makes a draw.
        Entity* e = scene.CreateEntity("Decoration", nullptr, false);
        e->AddComponent<engine::SpriteRenderer>();
        auto* variation = e->AddComponent<SpriteRandomizer>();
        variation->SpriteCollection = {picker};
        return variation;
    }
    static engine::SpriteRenderer& Renderer(SpriteRandomizer* d) {
        return *d->GetEntity().GetComponent<engine::SpriteRenderer>();
    }
    /// Back to the pool and out again.
    static void Reuse(engine::Component* c) {
        // No frame runs between the two calls, so any change a test sees right afterwards was made
        // by the deactivation and activation themselves.
        c->GetEntity().SetActive(false);
        c->GetEntity().SetActive(true);
    }

    engine::Scene scene;
};

TEST_F(SceneryTest, APickerWalksOnByOneOrTwoAndNeverRepeatsASprite) {
    const auto sprites = Folder("walk", 4);
    SpritePicker* picker = Picker("walk");
    std::vector<int> order;
    for (int i = 0; i < 400; ++i) {
        const engine::Sprite* s = picker->GetNext();
        order.push_back(
            static_cast<int>(std::find(sprites.begin(), sprites.end(), s) - sprites.begin()));
    }
    EXPECT_EQ(order[0], 0);
    EXPECT_TRUE(order[1] == 1 || order[1] == 2);
    std::set<int> steps;
    for (std::size_t i = 1; i < order.size(); ++i) {
        ASSERT_NE(order[i], order[i - 1]) << "at draw " << i;
        // Adding 4 keeps the step positive across the wrap, since % keeps the sign of its left
        // side: from 3 to 1 is (1 - 3 + 4) % 4 = 2, where -2 % 4 would give -2.
        steps.insert((order[i] - order[i - 1] + 4) % 4);
    }
    // Equality checks both ways: no step of 3 was taken, and 1 and 2 each came up at least once in
    // the 399 steps.
    EXPECT_EQ(steps, (std::set<int>{1, 2}));

    Folder("single", 1);
    SpritePicker* one = Picker("single");
    const engine::Sprite* first = one->GetNext();
    // With a single sprite the walk has nowhere else to go, so the rule against repeats gives way
    // and the same sprite comes back.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(one->GetNext(), first);
}

TEST_F(SceneryTest, ADecorationIsDrawnAnewEachTimeItComesBack) {
    const auto sprites = Folder("decor", 3);
    SpritePicker* picker = Picker("decor");
    struct Case {
        // Chances of 0 and 1 pin an outcome, while values between leave it to the draw.
        float empty, flip, variance;
        // True means the outcome must turn up at least once in the 200 draws, false that it must
        // not turn up at all.
        bool everShown, everHidden, everFlipped, everStraight;
    };
    const Case cases[] = {
        {0, 0, 0, true, false, false, true},
        {1, 0.5f, 0, false, true, false, true},  // a hidden one is not flipped either
        {0, 1, 0.2f, true, false, true, false},
        {0.5f, 0.5f, 0.2f, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.empty << " " << c.flip << " " << c.variance);
        SpriteRandomizer* d = Decoration(picker);
        d->EmptyChance = c.empty;
        d->FlipChance = c.flip;
        d->SizeVariance = c.variance;
        d->GetEntity().SetActive(true);
        bool shown = false, hidden = false, flipped = false, straight = false;
        // Both start outside the possible sizes, 0.8 to 1.2 at the widest, so the first visible
        // draw replaces them.
        float least = 10, most = 0;
        for (int i = 0; i < 200; ++i) {
            engine::SpriteRenderer& sr = Renderer(d);
            // An empty draw switches off the renderer, not the entity, so this is where a hidden
            // decoration shows.
            if (sr.Enabled()) {
                shown = true;
                flipped = flipped || sr.FlipX;
                straight = straight || !sr.FlipX;
                EXPECT_NE(std::find(sprites.begin(), sprites.end(), sr.Sprite), sprites.end());
                const engine::Vec3 scale = d->GetEntity().LocalScale();
                // This holds for flipped decorations as well: flipping is done through FlipX, not
                // through a negative x scale.
                EXPECT_EQ(scale.x, scale.y);
                least = std::min(least, scale.x);
                most = std::max(most, scale.x);
            } else {
                hidden = true;
                straight = true;
            }
            // Redrawing comes last, so the first pass looks at the draw made by the activation
            // above the loop.
            Reuse(d);
        }
        EXPECT_EQ(shown, c.everShown);
        EXPECT_EQ(hidden, c.everHidden);
        EXPECT_EQ(flipped, c.everFlipped);
        EXPECT_EQ(straight, c.everStraight);
        // A case that is hidden throughout never measures a size, and least and most would still
        // hold their starting values.
        if (shown) {
            EXPECT_GE(least, 1 - c.variance - 1e-6f);
            EXPECT_LE(most, 1 + c.variance + 1e-6f);
            // A scale stuck at 1 would pass the two range checks. With a variance of 0.2 the
            // smallest size must also get more than halfway from 1 down to 0.8.
            if (c.variance > 0) EXPECT_LT(least, 0.9f) << "the sizes spread out";
        }
    }
}

TEST_F(SceneryTest, APieceThereByChanceDrawsOnceAndKeepsItThroughReuse) {
    struct Case {
        float chance;
        int expectedStaying;  // of 100
    };
    for (const Case& c : {Case{0, 0}, Case{1, 100}}) {
        int staying = 0;
        std::vector<ActiveChance*> pieces;
        for (int i = 0; i < 100; ++i) {
            Entity* e = scene.CreateEntity("Lantern", nullptr, true);
            auto* piece = e->AddComponent<ActiveChance>();
            // The entity is active and the component attached before Chance is set, so the draw
            // has to wait for the frame below to use this value.
            piece->Chance = c.chance;
            pieces.push_back(piece);
        }
        scene.Frame(1.0 / 60);
        for (ActiveChance* p : pieces) staying += p->GetEntity().ActiveSelf() ? 1 : 0;
        EXPECT_EQ(staying, c.expectedStaying);
    }
    // A half chance: whatever was drawn stays so when the piece comes back from the pool.
    Entity* e = scene.CreateEntity("Lantern", nullptr, true);
    e->AddComponent<ActiveChance>()->Chance = 0.5f;
    scene.Frame(1.0 / 60);
    const bool kept = e->ActiveSelf();
    for (int i = 0; i < 20; ++i) {
        e->SetActive(false);
        e->SetActive(true);
        scene.Frame(1.0 / 60);
        // Active is expected even when the first draw hid the piece: SetActive(true) has just
        // switched it on, and only another draw could switch it off. At a half chance, twenty
        // further draws would all keep it about once in a million.
        EXPECT_TRUE(e->ActiveSelf()) << "no second draw (the first kept it: " << kept << ")";
    }
}

TEST_F(SceneryTest, TheBackdropTileLeapfrogsOncePerTileWidthAsTheCameraRunsRight) {
    Entity* cameraEntity = scene.CreateEntity("Camera", nullptr, false);
    cameraEntity->AddComponent<engine::Camera>()->IsMain = true;
    cameraEntity->SetActive(true);
    const engine::Sprite* art =
        engine::SpriteLibrary::Add(scene, engine::Sprite::Plain("backdrop", {80, 10}, {0.5f, 0}));
    // The layer stays inactive until Background and Padding are set. The copy is looked for only
    // after activation and one frame.
    Entity* layer = scene.CreateEntity("Layer", nullptr, false);
    Entity* tile = scene.CreateEntity("Tile", layer, true);
    tile->AddComponent<engine::SpriteRenderer>()->Sprite = art;
    auto* backdrop = layer->AddComponent<MirroredBackground>();
    backdrop->Background = tile;
    backdrop->Padding = 2;
    layer->SetActive(true);
    scene.Frame(1.0 / 60);

    ASSERT_NE(backdrop->Copy(), nullptr);
    Entity* copy = backdrop->Copy();
    EXPECT_FLOAT_EQ(backdrop->Width(), 80);
    // The copy stands one tile width plus the padding to the right: 80 + 2 = 82.
    EXPECT_FLOAT_EQ(copy->Position().x, 82);
    EXPECT_FLOAT_EQ(copy->LocalScale().x, -1) << "mirrored, so the ends meet";

    // 1000 units at one unit a frame: the tiles jump 2 × 82 at a time, one of them each 82.
    int jumps = 0;
    float lastA = tile->Position().x, lastB = copy->Position().x;
    for (int x = 1; x <= 1000; ++x) {
        // The camera moves before the frame, so the tiles answer to its new position in that same
        // frame. At one unit a frame it cannot pass two tile spacings at once.
        cameraEntity->SetPosition({static_cast<float>(x), 0, 0});
        scene.Frame(1.0 / 60);
        const float a = tile->Position().x, b = copy->Position().x;
        // Each comparison adds 0 or 1, so this counts position changes, whichever tile moved.
        jumps += (a != lastA) + (b != lastB);
        lastA = a;
        lastB = b;
        const float c = static_cast<float>(x);
        // The camera must stay between the two tile centres, in either order. A jump that came
        // late or went the wrong way would leave it outside.
        ASSERT_TRUE((a <= c && c <= b) || (b <= c && c <= a)) << "the camera at " << x;
    }
    // Integer division gives 12: the camera passes 82, 164 and so on up to 984, and the next
    // multiple, 1066, lies beyond the walk.
    EXPECT_EQ(jumps, 1000 / 82);
}

TEST_F(SceneryTest, LightsGoOutWhenARunEndsAndComeBackWithTheirPlatform) {
    Entity* play = scene.CreateEntity("GameplayManager", nullptr, false);
    auto* gm = play->AddComponent<GameplayManager>();
    play->SetActive(true);
    Entity* lantern = scene.CreateEntity("Lantern", nullptr, false);
    auto* glow = lantern->AddComponent<engine::SpriteRenderer>();
    // The component acts on the listed renderer, which is set before the lantern is activated.
    lantern->AddComponent<DisableOnEnd>()->Components = {glow};
    lantern->SetActive(true);
    scene.Frame(1.0 / 60);

    gm->PrepGame(false);
    gm->StartGame();
    EXPECT_TRUE(glow->Enabled());
    gm->EndGame(false);
    // No frame has run since EndGame, so the light goes out within that call.
    EXPECT_FALSE(glow->Enabled());

    lantern->SetActive(false);
    lantern->SetActive(true);
    EXPECT_TRUE(glow->Enabled()) << "lit again when the platform comes back";

    // This run is prepared and ended while the lantern is inactive. Its light must still be on
    // when it returns, whatever happened in between.
    lantern->SetActive(false);
    gm->PrepGame(false);
    gm->EndGame(true);
    lantern->SetActive(true);
    EXPECT_TRUE(glow->Enabled());
}

TEST_F(SceneryTest, AMarkerLabelsAWorldPoint) {
    EXPECT_EQ(Marker::Create({1, 2}, "none"), nullptr) << "no template: no marker, no crash";
    // Create takes no template, so it depends on one registered under TypeName. Registering it
    // after the first call lets the test cover both outcomes.
    scene.RegisterTemplate(Marker::TypeName, [](Entity& root) {
        root.GetScene().CreateEntity("Text", &root, true)->AddComponent<engine::UiText>();
        root.AddComponent<Marker>();
    });
    Marker* marker = Marker::Create({12.5f, -3}, "jump here");
    ASSERT_NE(marker, nullptr);
    // The point has two coordinates, and the marker is placed at z 0.
    EXPECT_EQ(marker->GetEntity().Position(), (engine::Vec3{12.5f, -3, 0}));
    ASSERT_NE(marker->Text(), nullptr);
    EXPECT_EQ(marker->Text()->Text, "jump here");
}

}  // namespace
