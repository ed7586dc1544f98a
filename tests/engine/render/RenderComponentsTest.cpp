// The renderer components without a screen: drawing order, placement, beams and trails.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/render/BeamRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/WorldCanvas.h"

using namespace engine;

namespace {

// Runs the sprite, beam and trail components in a real scene and checks their geometry without a
// display. A recording canvas takes the place of a drawing target and keeps what each call was
// given, so tests can read back order, colours and point counts. Some tests go through
// Renderer::DrawWorld, while others ask a component directly for its corners or points. The trail
// tests advance scene frames, because points are dropped and aged as frames run.
struct RecordingCanvas : WorldCanvas {
    struct Call {
        const Sprite* sprite = nullptr;
        std::array<Vec2, 4> corners{};
        Color color;
        std::size_t ribbonPoints = 0;
    };
    std::vector<Call> calls;
    void Quad(const Sprite* sprite, const std::array<Vec2, 4>& corners, Color color) override {
        calls.push_back({sprite, corners, color, 0});
    }
    void Ribbon(std::span<const Vec2> left, std::span<const Vec2> right,
                std::span<const Color> colors) override {
        // Keeps the last colour and the number of points on the left edge; an empty colour span
        // falls back to a default Color, since calling back() on it is undefined.
        calls.push_back({nullptr, {}, colors.empty() ? Color{} : colors.back(), left.size()});
    }
};

void ExpectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
}

class RenderComponentsTest : public ::testing::Test {
protected:
    template <class T>
    T* Make(Vec3 at = {}, Entity* parent = nullptr) {
        // Created inactive so that the position is set and the component attached before
        // activation.
        Entity* e = scene.CreateEntity("r", parent, false);
        e->SetPosition(at);
        T* r = e->AddComponent<T>();
        e->SetActive(true);
        return r;
    }
    void Frame() { scene.Frame(1.0 / 60); }

    Scene scene;
    std::unique_ptr<Sprite> sprite = Sprite::Plain("box", {2, 1}, {0.5f, 0});
};

TEST_F(RenderComponentsTest, DrawOrderIsLayerThenOrderThenCreation) {
    struct Case {
        int layer, order;
    };
    // Layer decides first, so index 4 leads despite its order of 100 and index 1 comes last
    // despite -10. Within layer 0, index 3 goes ahead with -1, and the tied indices 0 and 2 keep
    // their creation order.
    const Case cases[] = {{0, 5}, {1, -10}, {0, 5}, {0, -1}, {-1, 100}};
    std::vector<SpriteRenderer*> made;
    for (const Case& c : cases) {
        auto* r = Make<SpriteRenderer>();
        r->Sprite = sprite.get();
        r->SortingLayer = c.layer;
        r->SortingOrder = c.order;
        r->Color = {static_cast<float>(made.size()), 0, 0, 1};  // the creation index, to read back
        made.push_back(r);
    }
    Renderer renderer;
    RecordingCanvas canvas;
    renderer.DrawWorld(scene, canvas, nullptr);
    std::vector<int> order;
    for (auto& call : canvas.calls) order.push_back(static_cast<int>(call.color.r));
    EXPECT_EQ(order, (std::vector<int>{4, 3, 0, 2, 1}));
}

TEST_F(RenderComponentsTest, OnlyWhatTheCameraSeesIsDrawn) {
    Screen::SetSize(1600, 900);
    Entity* eye = scene.CreateEntity("camera");
    eye->AddComponent<Camera>()->IsMain = true;
    auto* near = Make<SpriteRenderer>({10, 0, 0});
    auto* far = Make<SpriteRenderer>({100, 0, 0});
    auto* edge = Make<SpriteRenderer>({-32, 0, 0});  // half of it pokes into view
    for (auto* r : {near, far, edge}) r->Sprite = sprite.get();
    Renderer renderer;
    RecordingCanvas canvas;
    renderer.DrawWorld(scene, canvas, Camera::Main());
    // The near and edge boxes count. The edge box spans x -33 to -31, so culling has to go by a
    // sprite's extent.
    EXPECT_EQ(canvas.calls.size(), 2u);
    // The screen size is static state and would carry over into later tests.
    Screen::Reset();
}

TEST_F(RenderComponentsTest, SpriteSitsOnItsPivotAndFollowsTheTransform) {
    Entity* parent = scene.CreateEntity("parent");
    parent->SetPosition({10, 0, 0});
    parent->SetLocalScale({2, 2, 1});
    // The parent doubles and shifts the child: local (1, 1) lands at (10 + 2, 2) = (12, 2), and
    // the box grows to 4 x 2. With its pivot at the bottom middle it covers x 10 to 14 and y 2 to
    // 4.
    auto* r = Make<SpriteRenderer>({}, parent);
    r->GetEntity().SetLocalPosition({1, 1, 0});
    r->Sprite = sprite.get();  // 2 x 1, pivot at the bottom middle
    auto c = r->Corners();
    ExpectNear(c[0], {10, 2}, "bottom left");
    ExpectNear(c[2], {14, 4}, "top right");
    r->FlipX = true;  // mirrored about the pivot: the picture's left is now on the right
    c = r->Corners();
    ExpectNear(c[0], {14, 2}, "flipped bottom left");
    r->FlipX = false;
    // A quarter turn anticlockwise about the pivot (12, 2) takes the bottom left offset (-2, 0) to
    // (0, -2) and the top right offset (2, 2) to (-2, 2).
    r->GetEntity().SetLocalRotation(90);
    c = r->Corners();
    ExpectNear(c[0], {12, 0}, "turned bottom left");
    ExpectNear(c[2], {10, 4}, "turned top right");
    const WorldRect box = r->Bounds();
    ExpectNear(box.Min, {10, 0}, "bounds min");
    ExpectNear(box.Max, {12, 4}, "bounds max");
}

TEST_F(RenderComponentsTest, BeamSpansItsScaledLengthAlongItsRotation) {
    // A ray from (0, 0) to (3, 4): length 5 as the x scale, turned atan2(4, 3).
    auto* beam = Make<BeamRenderer>();
    beam->GetEntity().SetLocalScale({5, 1, 1});
    beam->GetEntity().SetRotation(std::atan2(4.0f, 3.0f) * Rad2Deg);
    auto c = beam->Corners();
    // Corners 0 and 3 lie at the near end, 1 and 2 at the far end, so the midpoint of each pair is
    // on the beam's axis.
    ExpectNear((c[1] + c[2]) * 0.5f, {3, 4}, "far end");
    ExpectNear((c[0] + c[3]) * 0.5f, {0, 0}, "near end");
    EXPECT_NEAR(Vec2::Distance(c[0], c[3]), 1, 1e-4);
    beam->GetEntity().SetLocalScale({5, 0, 1});  // thinned away
    c = beam->Corners();
    EXPECT_NEAR(Vec2::Distance(c[0], c[3]), 0, 1e-5);
    // The y scale is still 0 here, yet the beam comes out 0.5 wide: points set in the world bypass
    // the entity's scale. The beam runs upward, so corner 0 lies 0.25 to its right and corner 2
    // lies 0.25 to its left.
    beam->SetPoints({1, 1}, {1, 5});
    beam->Width = 0.5f;
    c = beam->Corners();
    ExpectNear(c[0], {1.25f, 1}, "world start");
    ExpectNear(c[2], {0.75f, 5}, "world end");
}

TEST_F(RenderComponentsTest, TrailPointsAgeAwayOnGameTime) {
    auto* trail = Make<TrailRenderer>();
    trail->Lifetime = 0.09f;  // between five and six frames
    trail->MinVertexDistance = 0.5f;
    Entity& e = trail->GetEntity();
    Frame();
    EXPECT_EQ(trail->PointCount(), 1u);
    Frame();
    EXPECT_EQ(trail->PointCount(), 1u);  // standing still drops nothing new
    for (int i = 1; i <= 4; ++i) {
        e.SetPosition({static_cast<float>(i), 0, 0});
        Frame();
    }
    // One point at the origin and four from the steps; the oldest is five frames old, about 0.083
    // s, just inside its lifetime.
    EXPECT_EQ(trail->PointCount(), 5u);
    EXPECT_EQ(trail->PointAt(0), (Vec2{0, 0}));
    EXPECT_EQ(trail->PointAt(4), (Vec2{4, 0}));
    EXPECT_GT(trail->PointAge(0), trail->PointAge(4));
    // the first point was dropped on frame 1: it is gone six frames later
    Frame();
    EXPECT_EQ(trail->PointAt(0), (Vec2{1, 0}));
    // paused: nothing ages
    Time::SetScale(0);
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_EQ(trail->PointCount(), 4u);
    Time::SetScale(1);
    trail->Emitting = false;
    for (int i = 0; i < 10; ++i) Frame();
    EXPECT_EQ(trail->PointCount(), 0u);
}

TEST_F(RenderComponentsTest, ALongJumpIsFilledWithPointsThatAgeFromItsStart) {
    auto* trail = Make<TrailRenderer>();
    trail->Lifetime = 1;
    trail->FillSpacing = 1;
    Frame();
    trail->GetEntity().SetPosition({6, 0, 0});  // a dash's lunge: six units in one frame
    Frame();
    ASSERT_EQ(trail->PointCount(), 7u);
    for (std::size_t i = 0; i + 1 < trail->PointCount(); ++i) {
        EXPECT_NEAR(trail->PointAt(i).x, static_cast<float>(i), 1e-4f);
        EXPECT_GE(trail->PointAge(i), trail->PointAge(i + 1)) << "older toward the start";
    }
    // One frame adds just 1/60 s, so a gap above 0.3 has to come from spreading the ages along the
    // jump.
    EXPECT_GT(trail->PointAge(1), trail->PointAge(6) + 0.3f) << "the streak tapers";
}

TEST_F(RenderComponentsTest, TrailStartsAfreshWhenReusedAndOnClear) {
    auto* trail = Make<TrailRenderer>();
    trail->Lifetime = 10;
    trail->MinVertexDistance = 0;
    for (int i = 0; i < 3; ++i) {
        trail->GetEntity().SetPosition({static_cast<float>(i), 0, 0});
        Frame();
    }
    ASSERT_EQ(trail->PointCount(), 3u);
    RecordingCanvas canvas;
    trail->Draw(canvas);
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].ribbonPoints, 3u);
    // The move happens while inactive; points kept from the first use would draw a streak from x 2
    // to x 50.
    trail->GetEntity().SetActive(false);  // back to a pool
    trail->GetEntity().SetPosition({50, 0, 0});
    trail->GetEntity().SetActive(true);
    EXPECT_EQ(trail->PointCount(), 0u);
    Frame();
    EXPECT_EQ(trail->PointAt(0), (Vec2{50, 0}));
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0u);
}

TEST_F(RenderComponentsTest, TrailRingNeverOutgrowsItsCapacity) {
    auto* trail = Make<TrailRenderer>();
    trail->Lifetime = 1000;
    trail->MinVertexDistance = 0;
    // The long lifetime rules out ageing, so capacity alone removes points: the 40 extra frames
    // push out x 0 to 39.
    for (std::size_t i = 0; i < TrailRenderer::MaxPoints + 40; ++i) {
        trail->GetEntity().SetPosition({static_cast<float>(i), 0, 0});
        Frame();
    }
    EXPECT_EQ(trail->PointCount(), TrailRenderer::MaxPoints);
    EXPECT_EQ(trail->PointAt(0).x, 40.0f);  // the oldest made room
    RecordingCanvas canvas;
    trail->Draw(canvas);
    EXPECT_EQ(canvas.calls.at(0).ribbonPoints, TrailRenderer::MaxPoints);
}

}  // namespace
