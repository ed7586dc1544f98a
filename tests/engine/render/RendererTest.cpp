// The renderer draws what the camera sees: a screenshot of a tiny scene must show the right
// colours at known pixels, in window mode and headless.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Draw2D.h"
#include "engine/render/Overlay.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlDraw2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTextures.h"

using namespace engine;

namespace {

// Renders small scenes through SDL and checks the pixels that come out, either from a saved PNG or
// from the window's own surface. The parameterised fixture builds a scene with a camera and a
// renderer, and its tests add sprites or overlays, run a frame, save a screenshot and probe known
// positions, once headless and once in a window. A second fixture uses SDL's software renderer to
// check when frames are presented and whether the kept backdrop matches a full redraw. Screen
// size, the fullscreen wish and SDL's environment variables are shared by the whole process, so
// tests that change them have to leave them fit for the next one.
struct Rgb {
    int r = 0, g = 0, b = 0;
    // Compares channel by channel with an inclusive limit, so a difference of exactly the
    // tolerance still passes. Alpha plays no part, since Rgb does not hold it.
    bool Near(Rgb o, int tolerance = 8) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
               std::abs(b - o.b) <= tolerance;
    }
};

// Sits in the same namespace as Rgb so that argument-dependent lookup finds it when an expectation
// streams a colour into its failure message.
std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << "," << c.g << "," << c.b << ")";
}

constexpr Rgb Background{0, 0, 255}, Red{255, 0, 0}, Green{0, 255, 0}, White{255, 255, 255},
    Yellow{255, 255, 0}, Magenta{255, 0, 255};

/// A PNG read back, pixel by pixel.
class Picture {
public:
    // A file that cannot be read leaves the surface null, which Loaded reports. Converting to one
    // fixed pixel format lets At pick out channels by shifting, however the PNG was stored.
    explicit Picture(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            // The conversion returns a new surface, so the loaded one has to be freed here whether
            // or not the conversion worked.
            SDL_FreeSurface(loaded);
        }
    }
    ~Picture() {
        if (surface) SDL_FreeSurface(surface);
    }
    // Has to be true before Width, Height or At is called, because they dereference the surface
    // without checking it.
    bool Loaded() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    /// x from the left, y from the top, as the file stores it.
    Rgb At(int x, int y) const {
        // The pitch counts bytes and may include padding, so the row is found on a byte pointer
        // before it is read as 32-bit pixels.
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255),
                static_cast<int>(p & 255)};
    }

private:
    SDL_Surface* surface = nullptr;
};

/// Paints a corner and shows that clipping holds.
struct CornerOverlay : Overlay {
    void DrawOverlay(Draw2D& draw) override {
        draw.FillRect({0, 0, 4, 4}, {1, 0, 1, 1});
        // The clip covers x 60 to 61 and y 0 to 3, while the rectangle drawn next covers x 56 to
        // 63.
        draw.PushClip({60, 0, 2, 4});
        draw.FillRect({56, 0, 8, 4}, {1, 0, 1, 1});  // only x 60..61 survives
        // Pops the clip pushed above, so that it does not cut off whatever is drawn after this
        // overlay.
        draw.PopClip();
    }
};

/// Draws UI pieces: a half-filled bar, a bar turned upright, a caption.
struct UiOverlay : Overlay {
    const Sprite* bar = nullptr;
    Vec2 measured;
    void DrawOverlay(Draw2D& draw) override {
        // The fill amount of 0.5 leaves the left half of the 20-pixel bar, x 0 to 9; the rest
        // stays unpainted.
        draw.DrawSprite(*bar, {0, 0, 20, 10}, 0, {0, 0}, {1, 0, 0, 1}, false, false, 0.5f);
        // Unturned, this would cover x 30 to 49 and y 16 to 19. A quarter turn about its centre
        // (40, 18) makes it 4 wide and 20 high, so it covers x 38 to 41 and y 8 to 27.
        draw.DrawSprite(*bar, {30, 16, 20, 4}, 90, {0.5f, 0.5f}, {1, 0, 0, 1});
        draw.DrawText("88", {0, 20, 30, 16}, 16, {1, 1, 1, 1}, TextAlign::Center);
        // Kept for the test, which takes a width of zero to mean that the font is not there.
        measured = draw.MeasureText("88", 16);
    }
};

class RendererTest : public ScratchFolder, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // Comes before the rest because the screenshot path below is built on root.
        ScratchFolder::SetUp();
        // The window cases draw in SDL's dummy window, whatever display the machine has (CTest's
        // environment property keeps only the first of the variables it is given).
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // 64 x 36 pixels looking at 6.4 x 3.6 world units: 10 pixels per unit, centre (32, 18).
        Screen::SetSize(64, 36);
        shot = (root / "shot.png").string();
        // The camera entity stays inactive until its size, colour and main flag are set, so it
        // becomes active fully configured.
        Entity* eye = scene.CreateEntity("camera", nullptr, false);
        eye->SetPosition({0, 0, -10});
        camera = eye->AddComponent<Camera>();
        // This is half the height of the view: 1.8 shows 3.6 units, and 36 pixels over 3.6 units
        // gives the scale of 10.
        camera->OrthographicSize = 1.8f;
        camera->BackgroundColor = {0, 0, 1, 1};
        camera->IsMain = true;
        eye->SetActive(true);
        // Add takes over the unique_ptr and hands back a plain pointer, which the tests then share
        // among several renderers.
        square = SpriteLibrary::Add(scene, Sprite::Plain("square", {1, 1}));
        std::string problem;
        auto svg = Sprite::FromSvg(
            "green",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#00ff00"/></svg>)",
            problem);
        ASSERT_NE(svg, nullptr) << problem;
        // The 100-pixel picture measures one world unit, so a scale of 1.55 in the tests below
        // means 1.55 units.
        green = SpriteLibrary::Add(scene, std::move(svg));
        renderer = scene.AddSystem<Renderer>();
        RendererSettings settings;
        settings.Headless = GetParam();
        // Width and height repeat the Screen size set above, so that screenshot pixels match the
        // positions the tests work out.
        settings.Width = 64;
        settings.Height = 36;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // renderer without checking it.
        ASSERT_TRUE(renderer->Init(settings)) << renderer->Error();
    }
    void TearDown() override {
        // Undoes the static screen size set in SetUp.
        Screen::Reset();
        ScratchFolder::TearDown();
    }

    // Creation order follows the order of calls, and that settles which sprite lies on top when
    // two share an order. The renderer is returned so that a test can still change it before the
    // picture is taken.
    SpriteRenderer* Put(const Sprite* sprite, Vec2 at, Color color, int order = 0) {
        Entity* e = scene.CreateEntity("thing", nullptr, false);
        e->SetPosition(at);
        auto* r = e->AddComponent<SpriteRenderer>();
        r->Sprite = sprite;
        r->Color = color;
        r->SortingOrder = order;
        e->SetActive(true);
        return r;
    }

    /// Runs a frame and takes its picture; `y` counted from the bottom like the world.
    Picture Shoot() {
        // The frame has to run first, so that the picture shows changes made since the last one.
        scene.Frame(1.0 / 60);
        // EXPECT is used because ASSERT returns without a value and would not compile in a
        // function that returns a Picture.
        EXPECT_TRUE(renderer->SaveScreenshot(shot)) << renderer->Error();
        // Returned as a temporary, so it is built directly in the caller's variable and its
        // surface has one owner.
        return Picture(shot);
    }
    static Rgb Below(const Picture& p, int x, int yFromBottom) {
        // The file counts rows from the top: with 36 rows, 0 from the bottom is row 35 and 18 from
        // the bottom is row 17.
        return p.At(x, p.Height() - 1 - yFromBottom);
    }

    Scene scene;
    Camera* camera = nullptr;
    Renderer* renderer = nullptr;
    const Sprite* square = nullptr;
    const Sprite* green = nullptr;
    std::string shot;
};

TEST_P(RendererTest, SpritesLandWhereTheCameraSaysAndSortByOrder) {
    // World x -2 lands at pixel 32 - 2 * 10 = 12, and the one-unit square covers ten pixels around
    // it. In the same way x 2 lands at pixel 52.
    Put(square, {-2, 0}, {1, 0, 0, 1});
    Put(green, {0, 1}, {1, 1, 1, 1});
    // created first but ordered above: it must cover the later yellow one
    Put(square, {2, 0}, {1, 1, 1, 1}, 1);
    Put(square, {2, 0}, {1, 1, 0, 1}, 0);
    Picture p = Shoot();
    ASSERT_TRUE(p.Loaded());
    ASSERT_EQ(p.Width(), 64);
    ASSERT_EQ(p.Height(), 36);
    EXPECT_TRUE(Below(p, 12, 18).Near(Red)) << Below(p, 12, 18);
    EXPECT_TRUE(Below(p, 32, 28).Near(Green)) << Below(p, 32, 28);  // one unit up is 10 px up
    // The mirror image of the green square's place: a picture drawn upside down would be green
    // here.
    EXPECT_TRUE(Below(p, 32, 8).Near(Background)) << Below(p, 32, 8);
    EXPECT_TRUE(Below(p, 52, 18).Near(White)) << Below(p, 52, 18);
    // Lies in the gap between the green square, which ends near x 37, and the white one, which
    // begins near x 47.
    EXPECT_TRUE(Below(p, 40, 18).Near(Background)) << Below(p, 40, 18);
}

TEST_P(RendererTest, FadingOneMaterialLeavesTheOthersShared) {
    SpriteRenderer* faded = Put(square, {-2, 0}, {1, 0, 0, 1});
    Put(square, {2, 0}, {1, 0, 0, 1});
    // Both squares share one sprite and one tint, so the second stays red only if the material
    // colour belongs to the renderer and not to the sprite.
    faded->MaterialColor = faded->MaterialColor.WithAlpha(0);
    Picture p = Shoot();
    ASSERT_TRUE(p.Loaded());
    EXPECT_TRUE(Below(p, 12, 18).Near(Background)) << Below(p, 12, 18);
    EXPECT_TRUE(Below(p, 52, 18).Near(Red)) << Below(p, 52, 18);
}

TEST_P(RendererTest, TintAndMaterialMultiply) {
    SpriteRenderer* r = Put(square, {0, 0}, {1, 1, 0, 1});
    r->MaterialColor = {1, 0, 1, 1};  // yellow tint x magenta material = red
    Picture p = Shoot();
    ASSERT_TRUE(p.Loaded());
    EXPECT_TRUE(Below(p, 32, 18).Near(Red)) << Below(p, 32, 18);
}

TEST_P(RendererTest, OverlaysDrawAboveTheWorldWithinTheirClip) {
    // The centre lands at pixel (2, 3) from the top left, so the square covers the probe at (1, 1)
    // and shows there once the overlay is gone.
    Put(square, {-3, 1.5f}, {0, 1, 0, 1});  // under the overlay's corner
    CornerOverlay overlay;
    renderer->AddOverlay(&overlay);
    Picture p = Shoot();
    ASSERT_TRUE(p.Loaded());
    EXPECT_TRUE(p.At(1, 1).Near(Magenta)) << p.At(1, 1);
    // Inside the second rectangle but left of the clip, so paint here would mean that the clip was
    // ignored.
    EXPECT_TRUE(p.At(57, 1).Near(Background)) << p.At(57, 1);
    EXPECT_TRUE(p.At(60, 1).Near(Magenta)) << p.At(60, 1);
    // With the overlay removed, the next frame has to show the square that it covered.
    renderer->RemoveOverlay(&overlay);
    Picture again = Shoot();
    EXPECT_TRUE(again.At(1, 1).Near(Green)) << again.At(1, 1);
}

TEST_P(RendererTest, UiSpritesFillTurnAndTextShows) {
    UiOverlay overlay;
    overlay.bar = square;
    renderer->AddOverlay(&overlay);
    Picture p = Shoot();
    ASSERT_TRUE(p.Loaded());
    EXPECT_TRUE(p.At(5, 5).Near(Red)) << p.At(5, 5);
    EXPECT_TRUE(p.At(15, 5).Near(Background)) << p.At(15, 5);  // filled halfway only
    EXPECT_TRUE(p.At(40, 10).Near(Red)) << p.At(40, 10);       // upright now: 8..28 high
    // Inside the bar as it lay before the turn, so red here would mean that the rotation was
    // dropped.
    EXPECT_TRUE(p.At(33, 18).Near(Background)) << p.At(33, 18);
    // Skips instead of failing, because the glyphs depend on a font installed on the machine. The
    // shapes have already been checked by now.
    if (overlay.measured.x <= 0) GTEST_SKIP() << "DejaVu Sans Bold is not installed";
    EXPECT_GT(overlay.measured.y, 10);
    int lit = 0;
    // Scans the 30 x 16 box the caption was centred in. The wider tolerance of 60 also counts
    // softened glyph edges, and asking for just over ten pixels avoids tying the test to exact
    // letter shapes.
    for (int y = 20; y < 36; ++y)
        for (int x = 0; x < 30; ++x) lit += p.At(x, y).Near(White, 60) ? 1 : 0;
    EXPECT_GT(lit, 10);
}

TEST_P(RendererTest, LargeSpritesReachingOffScreenFillTheirWholeArea) {
    Put(green, {5, 0}, {1, 1, 1, 1})->GetEntity().SetLocalScale({20, 20, 1});  // x -5..15
    // Red covers pixels x 2 to 11 and runs 120 pixels tall, past the top and bottom of the view.
    // Half a turn covers the same area with the corners swapped. It shares the green sprite's
    // order and is created later, so it lies on top.
    Entity* turned = Put(square, {-2.5f, 0}, {1, 0, 0, 1})->EntityPtr();
    turned->SetLocalScale({1, 12, 1});
    turned->SetRotation(180);
    Picture p = Shoot();
    ASSERT_TRUE(p.Loaded());
    // The probes sit at the right edge and near the top and bottom, clear of the red strip, where
    // a sprite cut short at the screen's border would leave background.
    for (Vec2 at : {Vec2{63, 0}, Vec2{63, 35}, Vec2{40, 18}, Vec2{20, 2}, Vec2{20, 33}})
        EXPECT_TRUE(Below(p, at.x, at.y).Near(Green))
            << at.x << "," << at.y << Below(p, at.x, at.y);
    EXPECT_TRUE(Below(p, 7, 1).Near(Red)) << Below(p, 7, 1);
    EXPECT_TRUE(Below(p, 7, 34).Near(Red)) << Below(p, 7, 34);
}

TEST_P(RendererTest, HiddenAndInactiveRenderersDrawNothing) {
    // Three separate ways to hide a sprite, each at its own place: the Visible flag at pixel 12,
    // an inactive entity at 52 and a disabled component at 32.
    Put(square, {-2, 0}, {1, 0, 0, 1})->Visible = false;
    Put(square, {2, 0}, {1, 0, 0, 1})->GetEntity().SetActive(false);
    Put(square, {0, 0}, {1, 0, 0, 1})->SetEnabled(false);
    Picture p = Shoot();
    ASSERT_TRUE(p.Loaded());
    for (int x : {12, 32, 52}) EXPECT_TRUE(Below(p, x, 18).Near(Background)) << x;
}

TEST_P(RendererTest, EveryPictureIsMadeBeforeTheFirstDrawAtItsDrawnSize) {
    // One picture at two sizes, 10 x 10 pixels here and 15.5 x 5 in the next line, so preparing
    // has to cover each drawn size and not just each sprite.
    Put(green, {-2, 0}, {1, 1, 1, 1});
    Put(green, {1, 0}, {1, 1, 1, 1})->GetEntity().SetLocalScale({1.55f, 0.5f, 1});
    renderer->PrepareSprites(scene);  // as the game does once its scene is built
    Picture p = Shoot();
    ASSERT_TRUE(p.Loaded());
    ASSERT_NE(renderer->Textures(), nullptr);
    // Zero means that no picture had to be made while the frame was being drawn.
    EXPECT_EQ(renderer->Textures()->LateRasters(), 0);
    // 1.55 units at 10 px a unit is 15.5 px (x 34.25 to 49.75): a 16 px picture copied whole on
    // whole pixels covers 34 to 49, where a 15.5 px stretch would stop short of 49.
    for (int x : {33, 50}) EXPECT_TRUE(Below(p, x, 18).Near(Background)) << x << Below(p, x, 18);
    for (int x : {34, 49}) EXPECT_TRUE(Below(p, x, 18).Near(Green)) << x << Below(p, x, 18);
}

TEST_P(RendererTest, AViewRefittedAfterLoadHasItsPicturesMadeAgainAtTheNewSize) {
    Put(green, {1, 0}, {1, 1, 1, 1})->GetEntity().SetLocalScale({1.55f, 0.5f, 1});
    renderer->PrepareSprites(scene);
    // This frame is drawn at the old scale, so the prepared picture fits it; the view changes
    // afterwards.
    ASSERT_TRUE(Shoot().Loaded());
    // The view grows to half the scale (a window held upright shows more): 5 px a unit, 7.75 px
    // wide from x 33.1 to 40.9, a whole 8 px picture covering 33 to 40.
    camera->OrthographicSize = 3.6f;
    // PrepareSprites is not called again, so the renderer itself has to notice the new scale and
    // have the pictures ready before it draws.
    Picture p = Shoot();
    ASSERT_TRUE(p.Loaded());
    EXPECT_EQ(renderer->Textures()->LateRasters(), 0) << "no frame waited for a picture";
    for (int x : {32, 41}) EXPECT_TRUE(Below(p, x, 18).Near(Background)) << x << Below(p, x, 18);
    for (int x : {33, 40}) EXPECT_TRUE(Below(p, x, 18).Near(Green)) << x << Below(p, x, 18);
}

// Runs each RendererTest case with both parameter values, including the one defined further down,
// since GoogleTest expands the suites once all tests are registered.
INSTANTIATE_TEST_SUITE_P(Modes, RendererTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Headless" : "Window"; });

TEST(RendererHeadlessTest, DrawsNothingUntilAScreenshotIsAsked) {
    Scene scene;
    Renderer* renderer = scene.AddSystem<Renderer>();
    // Default settings mean headless; the window tests have to turn that off explicitly.
    ASSERT_TRUE(renderer->Init({}));
    for (int i = 0; i < 3; ++i) scene.Frame(1.0 / 60);
    // The drawing surface is made on demand, so plain headless frames leave it null.
    EXPECT_EQ(renderer->Surface(), nullptr);
    // SDL's video state belongs to the process, so this also relies on earlier window tests having
    // shut it down.
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));
}

TEST(RendererHeadlessTest, AnUnwritableScreenshotFailsWithAReason) {
    Scene scene;
    Renderer* renderer = scene.AddSystem<Renderer>();
    ASSERT_TRUE(renderer->Init({}));
    scene.Frame(1.0 / 60);
    EXPECT_FALSE(renderer->SaveScreenshot("/nonexistent-folder/x/shot.png"));
    // The reason has to name the file, so that whoever reads the error knows which picture was
    // lost.
    EXPECT_NE(renderer->Error().find("shot.png"), std::string::npos) << renderer->Error();
}

TEST(RendererWindowTest, NoDisplayFailsSoftWithSdlsReason) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    // Copied because the pointer from getenv may no longer be valid after setenv. From here on,
    // before merely tells whether the variable was set at all.
    const std::string saved = before ? before : "";
    // Overwrites an existing value, unlike the fixtures, since a working driver already in the
    // environment would let the window open.
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    {
        Renderer renderer;
        RendererSettings settings;
        settings.Headless = false;
        EXPECT_FALSE(renderer.Init(settings));
        EXPECT_NE(renderer.Error().find("cannot open a window"), std::string::npos)
            << renderer.Error();
        // Being longer than the fixed prefix shows that a reason follows it, without depending on
        // SDL's wording.
        EXPECT_GT(renderer.Error().size(), std::string("cannot open a window: ").size());
    }
    // An unset variable is removed again instead of being left empty, which would be a different
    // state.
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

}  // namespace

namespace {

TEST(RendererWindowTest, TheWindowFillsTheDesktopWhenTheAppWishesItAndHeadlessKeepsOnlyTheWish) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Screen::SetSize(64, 36);
    // The wish is static, so the test starts from a known value whatever ran before it.
    Application::SetFullscreen(false);
    {
        // The inner scope ends this scene and its renderer before the headless half begins.
        Scene scene;
        Renderer* renderer = scene.AddSystem<Renderer>();
        RendererSettings settings;
        settings.Headless = false;
        settings.Width = 64;
        settings.Height = 36;
        ASSERT_TRUE(renderer->Init(settings)) << renderer->Error();
        scene.Frame(1.0 / 60);
        ASSERT_EQ(Screen::Width(), 64);
        SDL_DisplayMode desktop{};
        ASSERT_EQ(SDL_GetDesktopDisplayMode(0, &desktop), 0);
        Application::SetFullscreen(true);
        // The wish takes effect during a frame: the width was still 64 after the frame before it.
        scene.Frame(1.0 / 60);
        EXPECT_EQ(Screen::Width(), desktop.w);
        EXPECT_EQ(Screen::Height(), desktop.h);
        // (SDL's dummy display does not give a window its old size back on leaving.)
        Application::SetFullscreen(false);
    }
    // Screen still holds the desktop's size from the first half, so it is set back to give the
    // headless check a known start.
    Screen::SetSize(64, 36);
    Scene scene;
    Renderer* renderer = scene.AddSystem<Renderer>();
    ASSERT_TRUE(renderer->Init({}));
    Application::SetFullscreen(true);
    scene.Frame(1.0 / 60);
    EXPECT_EQ(Screen::Width(), 64) << "no window to fill the desktop with";
    // The wish stays readable even though there was no window to apply it to.
    EXPECT_TRUE(Application::Fullscreen());
    Application::SetFullscreen(false);
    Screen::Reset();
}

}  // namespace

namespace {

/// The window's own picture: with SDL's software renderer the window's surface holds the frame
/// last presented.
std::vector<Uint32> Shown(SDL_Window* window) {
    // The surface belongs to the window and is not freed here; the converted copy is. An empty
    // result means failure, which the caller asserts against.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) return {};
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) return {};
    std::vector<Uint32> pixels;
    for (int y = 0; y < copy->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(copy->pixels) +
                                                          y * copy->pitch);
        // Takes just the visible pixels of the row, so padding at its end does not get into the
        // comparison.
        pixels.insert(pixels.end(), row, row + copy->w);
    }
    SDL_FreeSurface(copy);
    return pixels;
}

/// The largest difference of one colour channel between two pictures of one size.
int LargestDifference(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int most = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(static_cast<int>((a[i] >> shift) & 255) -
                                           static_cast<int>((b[i] >> shift) & 255)));
    // Pictures of different size give 256, one more than two channels can differ, so any limit on
    // the difference fails. Two empty pictures give 0, which is why the callers check for pixels
    // first. Alpha is not compared.
    return a.size() == b.size() ? most : 256;
}

void SendWindowEvent(SDL_WindowEventID what) {
    // SDL_PushEvent calls the registered event watches before it queues the event, so the effect
    // is there once this function returns.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
    SDL_FlushEvent(SDL_WINDOWEVENT);  // the renderer hears it as it is sent
}

/// A window showing a still sky, a turning sun, a still hill and a walker in front.
class RendererWindowFrames : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // Set with overwrite, because Shown can read frames from the window's surface only when
        // the software renderer draws them there.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        Screen::SetSize(64, 36);
        Entity* eye = scene.CreateEntity("camera", nullptr, false);
        eye->SetPosition({0, 0, -10});
        auto* camera = eye->AddComponent<Camera>();
        camera->OrthographicSize = 1.8f;
        camera->BackgroundColor = {0, 0, 1, 1};
        camera->IsMain = true;
        eye->SetActive(true);
        square = SpriteLibrary::Add(scene, Sprite::Plain("square", {1, 1}));
        sky = Put({0, 0}, {0.3f, 0.2f, 0.5f, 1}, -100);
        sky->GetEntity().SetLocalScale({7, 4, 1});  // stretched over the whole view
        // Partly see-through and just above the sky, so a wrong or doubly painted sky beneath it
        // would change its pixels.
        sun = Put({1, 0.5f}, {1, 0.8f, 0.2f, 0.7f}, -99);
        Put({0, -1.2f}, {0.2f, 0.4f, 0.2f, 1}, -90)->GetEntity().SetLocalScale({6, 1.5f, 1});
        // Order 10 puts the walker in front of the three scenery layers, which lie between -100
        // and -90.
        walker = Put({-2, -1}, {1, 0, 0, 1}, 10);
        renderer = scene.AddSystem<Renderer>();
        RendererSettings settings;
        settings.Headless = false;
        settings.Width = 64;
        settings.Height = 36;
        ASSERT_TRUE(renderer->Init(settings)) << renderer->Error();
    }
    void TearDown() override {
        // The variable would otherwise force the software renderer on later tests in this process.
        unsetenv("SDL_RENDER_DRIVER");
        Screen::Reset();
        ScratchFolder::TearDown();
    }
    SpriteRenderer* Put(Vec2 at, Color color, int order) {
        Entity* e = scene.CreateEntity("thing", nullptr, false);
        e->SetPosition(at);
        auto* r = e->AddComponent<SpriteRenderer>();
        r->Sprite = square;
        r->Color = color;
        r->SortingOrder = order;
        e->SetActive(true);
        return r;
    }

    Scene scene;
    Renderer* renderer = nullptr;
    const Sprite* square = nullptr;
    SpriteRenderer* sky = nullptr;
    SpriteRenderer* sun = nullptr;
    SpriteRenderer* walker = nullptr;
};

TEST_F(RendererWindowFrames, AFrameLikeTheOneShownIsNeitherDrawnNorPresented) {
    scene.Frame(1.0 / 60);
    const long first = renderer->Presents();
    EXPECT_GE(first, 1);
    for (int i = 0; i < 5; ++i) scene.Frame(1.0 / 60);
    EXPECT_EQ(renderer->Presents(), first) << "nothing moved";
    // The five repeated frames are counted here instead of being presented.
    EXPECT_EQ(renderer->UnchangedFrames(), 5);
    walker->GetEntity().SetPosition({-1, -1});
    scene.Frame(1.0 / 60);
    EXPECT_EQ(renderer->Presents(), first + 1) << "the walker moved";
    walker->Color = {1, 1, 0, 1};
    scene.Frame(1.0 / 60);
    EXPECT_EQ(renderer->Presents(), first + 2) << "the walker changed colour";
    // The scene is the same as in the last frame, so this present comes from the event alone.
    SendWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    scene.Frame(1.0 / 60);
    EXPECT_EQ(renderer->Presents(), first + 3) << "the desktop lost what the window showed";
    // The event forces a single redraw; after it, equal frames are skipped again.
    scene.Frame(1.0 / 60);
    EXPECT_EQ(renderer->Presents(), first + 3);
}

TEST_F(RendererWindowFrames, AWindowPutAwayDrawsNothingUntilItIsBack) {
    // The third pair comes back through EXPOSED without a RESTORED, so being exposed has to count
    // as visible too.
    const struct {
        SDL_WindowEventID away, back;
    } cases[] = {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                 {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN},
                 {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_EXPOSED}};
    // Carries on across the cases, so the walker is at a new place in each hidden frame, ending at
    // x 2.5, still inside the view.
    float x = -2;
    for (const auto& c : cases) {
        SendWindowEvent(c.away);
        // Read after the window is put away and before any hidden frame, so the checks below count
        // this case alone.
        const long presents = renderer->Presents(), hidden = renderer->HiddenFrames();
        for (int i = 0; i < 3; ++i) {
            walker->GetEntity().SetPosition({x += 0.5f, -1});  // a frame that would show
            scene.Frame(1.0 / 60);
        }
        EXPECT_TRUE(renderer->WindowHidden()) << c.away;
        EXPECT_EQ(renderer->Presents(), presents) << c.away;
        EXPECT_EQ(renderer->HiddenFrames(), hidden + 3) << c.away;
        SendWindowEvent(c.back);
        scene.Frame(1.0 / 60);  // unchanged since the last frame, but the screen needs it
        EXPECT_FALSE(renderer->WindowHidden()) << c.back;
        EXPECT_EQ(renderer->Presents(), presents + 1) << c.back;
    }
}

TEST_F(RendererWindowFrames, TheKeptBackdropShowsWhatDrawingEveryLayerShows) {
    const std::string shot = (root / "whole.png").string();
    int fromBackdrop = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // The sun turns and the walker walks every frame; the sky and the hill stand still,
        // then the hill slides for a few frames, and the sky changes colour once.
        sun->GetEntity().SetLocalRotation(static_cast<float>(frame) * 15);
        // A tenth of a unit is one pixel, so the walker uncovers a new strip of the scenery in
        // each frame.
        walker->GetEntity().SetPosition({-2 + 0.1f * static_cast<float>(frame), -1});
        if (frame == 25) sky->Color = {0.4f, 0.2f, 0.4f, 1};
        scene.Frame(1.0 / 60);
        // Read before the screenshot, which draws the layers another way. After the loop it holds
        // the value of the last frame.
        fromBackdrop = renderer->BackdropLayers();
        const std::vector<Uint32> shown = Shown(renderer->Window());
        ASSERT_FALSE(shown.empty()) << SDL_GetError();
        // The same frame with every layer drawn as it stands.
        ASSERT_TRUE(renderer->SaveScreenshot(shot)) << renderer->Error();
        const std::vector<Uint32> whole = Shown(renderer->Window());
        // A difference of 2 out of 255 leaves room for rounding when layers are blended in a
        // different order of steps.
        EXPECT_LE(LargestDifference(shown, whole), 2) << "frame " << frame;
    }
    // At least one drawing to begin with and one after the sky's colour changes at frame 25.
    EXPECT_GE(renderer->BackdropRedraws(), 2) << "kept, and drawn again for the new sky";
    EXPECT_GT(renderer->BackdropRepairs(), 10) << "the turning sun drawn anew in its box";
    EXPECT_EQ(fromBackdrop, 3) << "sky, sun and hill stand for the picture";
}

}  // namespace

namespace {

/// A picture stretched over the whole screen, upright (kept stretched) or turned by a hair
/// (stretched on every draw, as before).
struct VeilOverlay : Overlay {
    const Sprite* veil = nullptr;
    float degrees = 0;
    void DrawOverlay(Draw2D& draw) override {
        // Covers the whole 64 x 36 screen and turns about its centre, so a tiny angle leaves the
        // picture where it was.
        draw.DrawSprite(*veil, {0, 0, 64, 36}, degrees, {0.5f, 0.5f}, {1, 0.8f, 0.6f, 0.7f});
    }
};

std::vector<Uint32> PixelsOf(const std::string& path) {
    std::vector<Uint32> pixels;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return pixels;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    // The check on s also covers a failed conversion, which then returns no pixels, just like a
    // file that cannot be loaded.
    for (int y = 0; s && y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        pixels.insert(pixels.end(), row, row + s->w);
    }
    if (s) SDL_FreeSurface(s);
    return pixels;
}

TEST_P(RendererTest, ALargeStretchedPictureIsStretchedOnceAndLooksTheSame) {
    std::string problem;
    // Stripes and a fading edge: a copy stretched another way shows at once.
    auto svg = Sprite::FromSvg(
        "veil",
        R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30"><defs><linearGradient id="g"><stop offset="0" stop-color="#ff0000" stop-opacity="0"/><stop offset="1" stop-color="#00ffff"/></linearGradient></defs><rect width="40" height="30" fill="url(#g)"/><rect x="10" width="3" height="30" fill="#ffffff"/></svg>)svg",
        problem);
    ASSERT_NE(svg, nullptr) << problem;
    VeilOverlay overlay;
    overlay.veil = SpriteLibrary::Add(scene, std::move(svg));
    renderer->AddOverlay(&overlay);
    Shoot();
    // Pictures finished in the background make the stretched copy anew once they arrive.
    const_cast<SpriteTextures*>(renderer->Textures())->FinishBackground();
    Shoot();
    // Taken after a picture has been shot, because a headless renderer has no surface before that.
    // It is a reference, so later calls to Made read the current count.
    const auto& stretched = static_cast<SdlDraw2D*>(renderer->Surface())->Stretched();
    const long made = stretched.Made();
    EXPECT_GE(made, 1);
    Shoot();
    EXPECT_EQ(stretched.Made(), made) << "the next upright frame copies the stretched copy";
    // Read now, because the next Shoot writes over the same file.
    const std::vector<Uint32> kept = PixelsOf(shot);
    // The angle shifts the screen's corners by less than a thousandth of a pixel, so the picture
    // should look the same while no longer counting as upright.
    overlay.degrees = 1e-4f;  // turned by a hair: stretched anew each time
    Shoot();
    const std::vector<Uint32> each = PixelsOf(shot);
    // Makes sure that there is a full picture to compare, since two empty ones would show no
    // difference.
    ASSERT_EQ(kept.size(), 64u * 36u);
    EXPECT_LE(LargestDifference(kept, each), 2);
    // The overlay is a local variable and the renderer outlives it, so the pointer has to be taken
    // back before the test ends.
    renderer->RemoveOverlay(&overlay);
}

}  // namespace
