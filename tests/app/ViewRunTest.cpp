// The real game at every window shape from a phone held upright to a wide desktop: the hero and
// the course ahead stay in sight, and every backdrop layer covers the window from side to side.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "LiveGame.h"
#include "engine/core/Scene.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Hero.h"
#include "game/world/ParallaxLayer.h"

namespace {

class ViewRunTest : public ScratchFolder {
protected:
    ~ViewRunTest() override { engine::Screen::Reset(); }
};

/// The stretch of the view's width that no picture of the layer covers, in world units.
float Uncovered(const ParallaxLayer& layer, const engine::WorldRect& view) {
    std::vector<engine::SpriteRenderer*> tiles;
    layer.GetEntity().GetComponentsInChildren(tiles);
    std::vector<engine::WorldRect> spans;
    for (const engine::SpriteRenderer* t : tiles)
        if (t->IsActiveAndEnabled() && t->Sprite) spans.push_back(t->Bounds());
    std::sort(
        spans.begin(), spans.end(),
        [](const engine::WorldRect& a, const engine::WorldRect& b) { return a.Min.x < b.Min.x; });
    float reached = view.Min.x, missing = 0;
    for (const engine::WorldRect& s : spans) {
        if (s.Min.x > reached) missing += std::min(s.Min.x, view.Max.x) - reached;
        reached = std::max(reached, s.Max.x);
        if (reached >= view.Max.x) break;
    }
    return missing + std::max(0.0f, view.Max.x - reached);
}

TEST_F(ViewRunTest, TheHeroAndTheCourseAheadAreInSightAndTheBackdropFillsEveryShape) {
    for (const char* size :
         {"540x960", "900x2100", "720x1280", "1280x720", "2100x900", "2400x600"}) {
        SCOPED_TRACE(size);
        apptest::LiveGame game;
        ASSERT_EQ(game.Start((data / size).string(),
                             {"--frames", "2000", "--size", size, "--start", "level"}),
                  "");
        for (int frame = 0; frame < 240; ++frame) {
            game.Frames(1);
            if (frame < 30) continue;  // the start-up settles
            const engine::Camera* camera = engine::Camera::Main();
            ASSERT_NE(camera, nullptr);
            const engine::WorldRect view = camera->VisibleRect();
            EXPECT_NEAR(std::min(view.Size().x, view.Size().y), 35, 0.01f);
            const engine::Vec3 hero = Hero::Inst->GetEntity().Position();
            EXPECT_GE(hero.x - view.Min.x, 5) << "frame " << frame;
            EXPECT_GE(view.Max.x - hero.x, 20) << "frame " << frame << ": room ahead";
            EXPECT_GE(view.Max.y - hero.y, 20) << "frame " << frame << ": room above";
            std::vector<ParallaxLayer*> layers;
            for (engine::Entity* root : game.Runner().GetScene().Roots())
                root->GetComponentsInChildren(layers);
            ASSERT_GE(layers.size(), 6u);
            if (frame % 30 != 0) continue;
            for (const ParallaxLayer* layer : layers)
                if (layer->TileWidth > 0 || layer->CoverWidth > 0)  // the sun is one picture
                    EXPECT_LT(Uncovered(*layer, view), 0.01f)
                        << layer->GetEntity().Name() << " at frame " << frame;
        }
        EXPECT_TRUE(GameplayManager::Inst->GameInProgress);
    }
}

}  // namespace
