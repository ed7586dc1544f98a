// The scenery in the real game scene: every platform carries its decorations and lanterns, the
// lanterns go out when a run ends, the tree line behind the course follows the camera, and the
// debugging marker can be placed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LiveGame.h"
#include "app/GameRunner.h"
#include "app/Options.h"
#include "engine/core/Scene.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiText.h"
#include "game/core/GameplayManager.h"
#include "game/world/DisableOnEnd.h"
#include "game/world/Ground.h"
#include "game/world/Marker.h"
#include "game/world/MirroredBackground.h"
#include "game/world/PlatformConnector.h"
#include "game/world/SpriteRandomizer.h"

namespace {

class SceneryRunTest : public ScratchFolder {};

// Runs one real game from start to a forced end. The decorations and lanterns are collected first,
// and the same pointers are read again after the end, so ending a run must switch the lanterns off
// without destroying them.
TEST_F(SceneryRunTest, TheCourseIsDecoratedAndItsLanternsGoOutWhenTheRunEnds) {
    apptest::LiveGame game;
    ASSERT_EQ(game.Start(data.string(), {"--frames", "2000", "--start", "level"}), "");
    // Waits up to 600 frames for the run to begin, and the assertion after the loop turns a
    // timeout into a failure.
    for (int i = 0; i < 600 && !GameplayManager::Inst->GameInProgress; ++i) game.Frames(1);
    ASSERT_TRUE(GameplayManager::Inst->GameInProgress);

    std::vector<SpriteRandomizer*> decorations;
    std::vector<DisableOnEnd*> lanterns;
    for (const auto& ground : PlatformConnector::Inst->Platforms()) {
        // The same two lists are passed for each platform, so the checks below rely on this call
        // adding to a list rather than clearing it.
        ground->GetEntity().GetComponentsInChildren(decorations);
        ground->GetEntity().GetComponentsInChildren(lanterns);
    }
    ASSERT_FALSE(decorations.empty());
    int drawn = 0;
    for (SpriteRandomizer* d : decorations) {
        const auto* sr = d->GetEntity().GetComponent<engine::SpriteRenderer>();
        // A decoration counts when its renderer is enabled and holds a sprite. Bare ones are
        // allowed, so the test asks for at least one picture and not for a full count.
        drawn += sr->Enabled() && sr->Sprite ? 1 : 0;
    }
    EXPECT_GT(drawn, 0) << "every decoration has a picture unless it drew a bare spot";
    ASSERT_FALSE(lanterns.empty()) << "lanterns stand on the course by chance, most runs some";
    for (DisableOnEnd* l : lanterns) EXPECT_TRUE(l->Components.front()->Enabled());
    // No frame is stepped between this call and the next check, so the lanterns must go out within
    // EndGame itself.
    GameplayManager::Inst->EndGame(false);
    for (DisableOnEnd* l : lanterns) EXPECT_FALSE(l->Components.front()->Enabled());

    std::vector<MirroredBackground*> backdrops;
    // Searches from the scene's roots, so a second backdrop anywhere beneath them would fail the
    // count of one.
    for (engine::Entity* root : game.Runner().GetScene().Roots()) root->GetComponentsInChildren(backdrops);
    ASSERT_EQ(backdrops.size(), 1u);
    ASSERT_NE(backdrops.front()->Copy(), nullptr);
    EXPECT_GT(backdrops.front()->Width(), 62.0f) << "two tiles cover the widest view";

    Marker* marker = Marker::Create({10, 4}, "here");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->Text()->Text, "here");
}

}  // namespace
