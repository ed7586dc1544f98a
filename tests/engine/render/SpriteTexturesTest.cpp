// Every picture a scene draws at a fixed size is rasterised before the first frame at the
// whole-pixel size it is drawn at, so drawing never waits for SVG and copies 1:1; sizes met only
// during play are stretched until they prove steady, then made in the background.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlWorldCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSizes.h"
#include "engine/render/SpriteTextures.h"

using namespace engine;

namespace {

// 100 SVG units are one world unit: these are 2.8 x 3 and 64 x 16 units.
constexpr const char* Actor =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="280" height="300"><rect width="280" height="300" fill="#fff"/></svg>)";
constexpr const char* Hills =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="6400" height="1600" data-pivot="0.5 0"><rect width="6400" height="1600" fill="#fff"/></svg>)";
// The game's view: 900 px high over 35 world units.
constexpr float PixelsPerUnit = 900.0f / 35.0f;

const Sprite* Load(Scene& scene, const char* path, const char* svg) {
    std::string problem;
    auto sprite = Sprite::FromSvg(path, svg, problem);
    return sprite ? SpriteLibrary::Add(scene, std::move(sprite)) : nullptr;
}

SpriteRenderer* Put(Scene& scene, const Sprite* sprite, Vec3 scale, bool active = true) {
    Entity* e = scene.CreateEntity("drawn", nullptr, active);
    e->SetLocalScale(scale);
    auto* r = e->AddComponent<SpriteRenderer>();
    r->Sprite = sprite;
    return r;
}

bool Lists(const std::vector<SpriteSize>& sizes, const Sprite* sprite, int w, int h) {
    return std::any_of(sizes.begin(), sizes.end(), [&](const SpriteSize& s) {
        return s.Sprite == sprite && s.Width == w && s.Height == h;
    });
}

Vec2 TextureSize(SDL_Texture* texture) {
    int w = 0, h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

TEST(SpriteSizesTest, EverySpriteAtScaleOneAndEachRendererAtItsOwnScale) {
    Scene scene;
    const Sprite* actor = Load(scene, "actor", Actor);
    const Sprite* hills = Load(scene, "hills", Hills);
    const Sprite* plain = SpriteLibrary::Add(scene, Sprite::Plain("plain", {1, 1}));
    ASSERT_TRUE(actor && hills);
    Put(scene, actor, {-1, 1, 1});           // mirrored: the same size
    Put(scene, hills, {2, 0.5f, 1}, false);  // switched off (a template's prototype is too)
    Put(scene, plain, {3, 3, 1});            // plain colours need no picture
    Put(scene, actor, {0, 0, 1});            // covers no pixel
    Scene other;
    Put(other, Load(other, "elsewhere", Actor), {5, 5, 1});

    const std::vector<SpriteSize> sizes = SpriteSizes::InScene(scene, PixelsPerUnit);
    EXPECT_EQ(sizes.size(), 3u);
    EXPECT_TRUE(Lists(sizes, actor, 72, 77));     // 2.8 x 3 units at 25.71 px a unit
    EXPECT_TRUE(Lists(sizes, hills, 1646, 411));  // 1645.7 x 411.4
    EXPECT_TRUE(Lists(sizes, hills, 3291, 206));  // twice as wide, half as high
}

class SpriteTexturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        pixels = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(pixels, nullptr);
        sdl = SDL_CreateSoftwareRenderer(pixels);
        ASSERT_NE(sdl, nullptr) << SDL_GetError();
        textures = std::make_unique<SpriteTextures>(sdl);
        actor = Load(scene, "actor", Actor);
        hills = Load(scene, "hills", Hills);
        ASSERT_TRUE(actor && hills);
    }
    void TearDown() override {
        textures.reset();  // textures go while their renderer exists
        if (sdl) SDL_DestroyRenderer(sdl);
        if (pixels) SDL_FreeSurface(pixels);
    }
    void Prepare() {
        const std::vector<SpriteSize> sizes = SpriteSizes::InScene(scene, PixelsPerUnit);
        textures->Prepare(sizes, PixelsPerUnit);
    }

    Scene scene;
    SDL_Surface* pixels = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SpriteTextures> textures;
    const Sprite* actor = nullptr;
    const Sprite* hills = nullptr;
};

TEST_F(SpriteTexturesTest, PreparedSizesAreReadyAtTheirExactSizeWithoutWaiting) {
    Prepare();
    EXPECT_EQ(TextureSize(textures->ForSize(*hills, 1646, 411, PixelsPerUnit)), (Vec2{1646, 411}));
    EXPECT_EQ(TextureSize(textures->ForSize(*actor, 72, 77, PixelsPerUnit)), (Vec2{72, 77}));
    // The interface's larger picture of a small sprite comes in the background; it is there to
    // be drawn at once either way.
    textures->FinishBackground();
    EXPECT_EQ(TextureSize(textures->Get(*actor, PixelsPerUnit)), (Vec2{239, 256}));
    EXPECT_EQ(textures->LateRasters(), 0);
}

TEST_F(SpriteTexturesTest, ASteadyNewSizeGetsItsOwnPictureAndAChangingOneKeepsStretching) {
    Prepare();
    textures->FinishBackground();
    const long before = textures->BackgroundRasters();
    // An effect that grows every frame: never the same size twice in a row.
    for (int i = 0; i < 3 * SpriteTextures::SteadyDraws; ++i)
        EXPECT_EQ(TextureSize(textures->ForSize(*actor, 80 + i, 80 + i, PixelsPerUnit)),
                  (Vec2{239, 256}));
    // A size that holds: stretched meanwhile, then its own picture once made.
    for (int i = 0; i < SpriteTextures::SteadyDraws; ++i)
        EXPECT_EQ(TextureSize(textures->ForSize(*actor, 144, 154, PixelsPerUnit)),
                  (Vec2{239, 256}));
    textures->FinishBackground();
    EXPECT_EQ(TextureSize(textures->ForSize(*actor, 144, 154, PixelsPerUnit)), (Vec2{144, 154}));
    EXPECT_EQ(textures->BackgroundRasters(), before + 1);
    EXPECT_EQ(textures->LateRasters(), 0);
}

TEST_F(SpriteTexturesTest, OnARendererThatScalesOnTheCardANearbySizeIsDrawnFromTheNearestPicture) {
    textures->StretchNearby = true;  // as the browser's WebGL and a desktop's OpenGL say
    Prepare();
    textures->FinishBackground();
    const long before = textures->BackgroundRasters();
    // A decoration a little larger and one a little smaller than the prepared 72 x 77, each held.
    for (const Vec2 size : {Vec2{80, 85}, Vec2{60, 64}, Vec2{89, 95}}) {
        for (int i = 0; i < 2 * SpriteTextures::SteadyDraws; ++i)
            ASSERT_EQ(TextureSize(textures->ForSize(*actor, static_cast<int>(size.x),
                                                    static_cast<int>(size.y), PixelsPerUnit)),
                      (Vec2{72, 77}))
                << size.x << " x " << size.y;
        textures->FinishBackground();
    }
    EXPECT_EQ(textures->BackgroundRasters(), before) << "no picture made for a nearby size";
    // Twice as large is too far to stretch: stretched from its own texture, then made.
    for (int i = 0; i < SpriteTextures::SteadyDraws; ++i)
        EXPECT_EQ(TextureSize(textures->ForSize(*actor, 144, 154, PixelsPerUnit)),
                  (Vec2{239, 256}));
    textures->FinishBackground();
    EXPECT_EQ(TextureSize(textures->ForSize(*actor, 144, 154, PixelsPerUnit)), (Vec2{144, 154}));
    EXPECT_EQ(textures->BackgroundRasters(), before + 1);
    // A new window forgets the pictures at hand with the rest.
    textures->Clear();
    textures->FinishBackground();
    EXPECT_EQ(TextureSize(textures->ForSize(*actor, 80, 85, PixelsPerUnit)), (Vec2{239, 256}))
        << "made only now, its own texture: nothing old is drawn";
}

TEST_F(SpriteTexturesTest, WhereNoThreadCouldMakeThemNoPictureIsMadeDuringPlay) {
    textures->StretchNearby = true;
    textures->LatePictures = false;  // as in the browser, whose page has one thread
    Prepare();
    textures->FinishBackground();
    const long before = textures->BackgroundRasters();
    // However far a held size is, it is drawn from the nearest picture: twice 72 x 77 is nearer
    // the interface's 239 x 256; a little under 72 x 77 is that one.
    for (int i = 0; i < 3 * SpriteTextures::SteadyDraws; ++i) {
        ASSERT_EQ(TextureSize(textures->ForSize(*actor, 144, 154, PixelsPerUnit)), (Vec2{239, 256}));
        ASSERT_EQ(TextureSize(textures->ForSize(*actor, 40, 43, PixelsPerUnit)), (Vec2{72, 77}));
    }
    textures->FinishBackground();
    EXPECT_EQ(textures->BackgroundRasters(), before);
    EXPECT_EQ(textures->LateRasters(), 0);
}

TEST_F(SpriteTexturesTest, ANewWindowSizeStartsAfresh) {
    Prepare();
    textures->Clear();
    EXPECT_EQ(textures->Count(), 0u);
    textures->FinishBackground();  // pictures for the old size are dropped when they arrive
    EXPECT_EQ(textures->Count(), 0u);
    const std::vector<SpriteSize> sizes = SpriteSizes::InScene(scene, 2 * PixelsPerUnit);
    textures->Prepare(sizes, 2 * PixelsPerUnit);
    EXPECT_EQ(TextureSize(textures->ForSize(*hills, 3291, 823, 2 * PixelsPerUnit)),
              (Vec2{3291, 823}));
}

TEST_F(SpriteTexturesTest, AFixedSizeSpriteOffTheWholePixelGridIsCopiedOneToOne) {
    Prepare();
    Entity* eye = scene.CreateEntity("camera");
    eye->SetPosition({0.013f, 0.37f, -10});
    auto* camera = eye->AddComponent<Camera>();
    camera->OrthographicSize = 17.5f;
    SdlWorldCanvas canvas(sdl, *textures);
    canvas.Begin(*camera, 1600, 900);
    for (const Sprite* sprite : {hills, actor}) {
        SpriteRenderer* r = Put(scene, sprite, {1, 1, 1});
        r->GetEntity().SetPosition({3.21f, -1.7f, 0});
        SdlWorldCanvas::DrawCall call;
        ASSERT_TRUE(canvas.PlanQuad(sprite, r->Corners(), {1, 1, 1, 1}, call));
        EXPECT_EQ(call.How, SdlWorldCanvas::DrawCall::Kind::Copy) << sprite->Path();
        EXPECT_EQ((Vec2{call.Box.w, call.Box.h}), TextureSize(call.Texture)) << sprite->Path();
        EXPECT_EQ(call.Box.x, std::round(call.Box.x)) << sprite->Path();
        EXPECT_EQ(call.Box.y, std::round(call.Box.y)) << sprite->Path();
    }
}

TEST_F(SpriteTexturesTest, TilesLaidEdgeToEdgeMeetOnOnePixelColumnWhereverTheCameraStands) {
    // Backdrop tiles and platforms are laid one sprite width apart. Each drawn on its own
    // rounded corner at its texture's width, a fraction of a pixel left over opened a one-pixel
    // seam (the sky shone through the hills, the backdrop through every platform join).
    Prepare();
    Entity* eye = scene.CreateEntity("camera");
    auto* camera = eye->AddComponent<Camera>();
    camera->OrthographicSize = 17.5f;
    SdlWorldCanvas canvas(sdl, *textures);
    SpriteRenderer* left = Put(scene, hills, {1, 1, 1});
    SpriteRenderer* right = Put(scene, hills, {1, 1, 1});
    const float width = hills->Size().x;
    for (int step = 0; step < 40; ++step) {
        const float cameraX = 0.137f * static_cast<float>(step);
        eye->SetPosition({cameraX, 0.29f, -10});
        canvas.Begin(*camera, 1600, 900);
        left->GetEntity().SetPosition({-20.3f, -3, 0});
        right->GetEntity().SetPosition({-20.3f + width, -3, 0});
        SdlWorldCanvas::DrawCall a, b;
        ASSERT_TRUE(canvas.PlanQuad(hills, left->Corners(), {1, 1, 1, 1}, a));
        ASSERT_TRUE(canvas.PlanQuad(hills, right->Corners(), {1, 1, 1, 1}, b));
        EXPECT_EQ(a.Box.x + a.Box.w, b.Box.x) << "camera at " << cameraX;
        EXPECT_EQ(a.Box.y, b.Box.y);
        EXPECT_EQ(a.Box.x, std::round(a.Box.x));
        EXPECT_NEAR(a.Box.w, TextureSize(a.Texture).x, 1) << "never stretched by more than a pixel";
    }
}

}  // namespace
