// Who shows up where: a marker's draw of a locked kind passes to the next unlocked one, its
// chance of staying empty, and the platforms' real setups, gentle at level 1 and crowded at 20.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "EnemyFixture.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemy/EnemyRandomizer.h"
#include "game/ui/PresentationMode.h"
#include "game/world/Ground.h"
#include "game/world/SetupCollection.h"

namespace {

// Tests the markers that choose which enemy appears, from a single draw up to whole platforms. A
// marker draws when it is activated: Pick turns the drawn index into an unlocked kind, and the
// enemy comes from the pool and is placed under the marker's parent. Census then counts the active
// enemies by template. Each round puts its enemies away before the next, since one left active
// would be counted again. Markers are built inactive so that a test can set the list, the chance
// and the level first.
class RandomizerTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        if (HasFatalFailure()) return;
        Build();
    }
    /// A kind of enemy unlocked from `level` on.
    engine::Template* KindFrom(const std::string& name, int level) {
        // The level is captured by value, so the template's builder does not depend on this
        // function's argument still being there when it runs.
        return scene.RegisterTemplate("Test/" + name, [level](engine::Entity& root) {
            MonoCache::AddTo<enemy::Enemy>(root)->StartingLevel = level;
        });
    }
    /// A marker, built inactive under a setup of its own.
    enemy::EnemyRandomizer* MakeMarker(std::vector<engine::Template*> types, float disable) {
        engine::Entity* setup = scene.CreateEntity("Setup", nullptr, true);
        // The setup is active and the marker is not, so switching on the marker alone is what sets
        // off the draw.
        engine::Entity* e = scene.CreateEntity("Marker", setup, false);
        e->SetLocalPosition({5, 1, 0});
        auto* r = e->AddComponent<enemy::EnemyRandomizer>();
        r->Types = std::move(types);
        r->DisableChance = disable;
        return r;
    }
    /// The active enemies (of any kind) in the scene, by template.
    std::map<std::string, int> Census() {
        std::map<std::string, int> seen;
        // Gathers the base EnemyActor and not just enemy::Enemy, so spores are counted too. The
        // one list is filled across all roots and relies on each call adding to it.
        std::vector<EnemyActor*> all;
        for (engine::Entity* root : scene.Roots()) root->GetComponentsInChildren(all);
        for (EnemyActor* a : all) seen[a->GetEntity().SourceTemplate()->Path()]++;
        return seen;
    }
    static int Total(const std::map<std::string, int>& census) {
        int n = 0;
        for (const auto& [kind, count] : census) n += count;
        return n;
    }
};

TEST_F(RandomizerTest, ADrawOfALockedKindPassesToTheNextUnlockedOne) {
    engine::Template* a = KindFrom("A", 1);
    engine::Template* b = KindFrom("B", 5);
    engine::Template* c = KindFrom("C", 1);
    enemy::EnemyRandomizer* r = MakeMarker({a, b, c}, 0);
    struct Case {
        int drawn, level, picked;
    };
    // A locked draw moves on through the list and wraps round at its end. At level 3 a draw of 1
    // finds B locked until 5 and gives 2; when every kind is locked the answer is −1.
    const Case cases[] = {
        {0, 3, 0},  {1, 3, 2},  {2, 3, 2},  // C twice as likely as A at level 3
        {1, 5, 1},                          // B unlocked
        {0, 0, -1}, {1, 0, -1},             // everything locked
    };
    for (const Case& k : cases)
        EXPECT_EQ(r->Pick(k.drawn, k.level), k.picked) << k.drawn << " at level " << k.level;
    r->IgnoreLevel = true;
    // With levels ignored, B can be drawn even at level 0, where the table above had no kind to
    // give.
    EXPECT_EQ(r->Pick(1, 0), 1);
    r->Types.push_back(nullptr);
    r->IgnoreLevel = false;
    // Index 3 is the null entry, so the draw passes on, wraps to the start and finds A, which is
    // unlocked from level 1.
    EXPECT_EQ(r->Pick(3, 3), 0) << "a hole in the list passes its turn too";
}

TEST_F(RandomizerTest, TheChanceOfAnEmptyMarkerAndNothingKeptOfThePlacedEnemy) {
    struct Case {
        float disable;
        int level;
        int placed;  // of 20 activations
    };
    // Always placed, always left empty by chance, and left empty because the only kind in the list
    // is still locked at level 0.
    const Case cases[] = {{0, 1, 20}, {1, 1, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "disable " << c.disable << " level " << c.level);
        Level::Inst->Current = c.level;
        enemy::EnemyRandomizer* r =
            MakeMarker({scene.FindTemplate(content::GroundFighter)}, c.disable);
        engine::Entity& marker = r->GetEntity();
        int placed = 0;
        for (int i = 0; i < 20; ++i) {
            marker.SetActive(true);
            const int here = Total(Census());
            placed += here;
            // The enemy is a sibling of the marker, not its child, so it is sought under the
            // setup. The setup lies at the origin, which makes the marker's local x of 5 the world
            // x as well.
            for (engine::Entity* child : marker.Parent()->Children())
                if (auto* e = child->GetComponent<enemy::Enemy>()) {
                    EXPECT_NEAR(child->Position().x, 5, 1e-3f) << "at the marker, under its setup";
                    // Back to the pool before the next activation, so each census counts only the
                    // enemy just placed.
                    e->Disable();
                }
            // Switched off so that the next SetActive(true) is a real activation and draws again.
            marker.SetActive(false);
            Frames(1);
        }
        EXPECT_EQ(placed, c.placed) << "each activation places anew";
    }
}

TEST_F(RandomizerTest, AKindAllOutAtItsBoundLeavesTheMarkerEmpty) {
    engine::Template* kind = scene.FindTemplate(content::GroundFighter);
    std::vector<enemy::EnemyRandomizer*> markers;
    for (int i = 0; i < 3; ++i) {
        markers.push_back(MakeMarker({kind}, 0));
        // The bound is set on each marker, but it is held against all enemies of the kind that are
        // out, whichever marker placed them.
        markers.back()->MostOfAKind = 2;
    }
    for (enemy::EnemyRandomizer* m : markers) m->GetEntity().SetActive(true);
    EXPECT_EQ(Census()[content::GroundFighter], 2) << "the third crowd member would grow the pool";
    // Counts every instance the pool has made, active or not: two here and still two at the end,
    // which shows that the last enemy was reused and not newly made.
    EXPECT_EQ(Cacher::Inst->InstancesOf(kind)->size(), 2u);
    // One of them back in the pool: the next marker takes it instead of a new one.
    for (engine::Entity* child : markers[0]->GetEntity().Parent()->Children())
        if (auto* e = child->GetComponent<enemy::Enemy>()) e->Disable();
    Frames(1);
    // The third marker was already active but empty, so it has to go off and on again to get
    // another draw.
    markers[2]->GetEntity().SetActive(false);
    markers[2]->GetEntity().SetActive(true);
    EXPECT_EQ(Census()[content::GroundFighter], 2);
    EXPECT_EQ(Cacher::Inst->InstancesOf(kind)->size(), 2u);
}

TEST_F(RandomizerTest, LevelOneIsGentleAndLevelTwentyIsCrowded) {
    // Every platform's setups, placed again and again as the chain would.
    auto meet = [this](int level, int rounds) {
        // Set before the platforms are filled, because the kinds that can be drawn depend on it.
        Level::Inst->Current = level;
        std::map<std::string, int> census;
        int setups = 0;
        for (const char* platform : {"Ground/Flat", "Ground/StepUp", "Ground/Dip", "Ground/Gap"}) {
            for (int i = 0; i < rounds; ++i) {
                auto* g = Cacher::Inst->Reuse<Ground>(scene.FindTemplate(platform));
                if (!g || !g->SetupList) {
                    // A plain failure with a break, because the fatal assertions of the test
                    // library return without a value and cannot be used in a function that returns
                    // one.
                    ADD_FAILURE() << platform << " carries no enemies";
                    break;
                }
                g->SetupEnemies();
                ++setups;
                for (const auto& [kind, n] : Census()) census[kind] += n;
                g->Disable();  // the setup and its enemies go back with it
                Frames(1);
            }
        }
        // Returns the sum of all censuses and the mean number of enemies per setup: with 40 rounds
        // on four platforms, a total over 160 setups.
        return std::make_pair(census,
                              static_cast<float>(Total(census)) / static_cast<float>(setups));
    };
    const auto [gentle, perSetup1] = meet(1, 40);
    const auto [crowded, perSetup20] = meet(20, 40);
    EXPECT_EQ(gentle.size(), 1u) << "only ground fighters at level 1";
    EXPECT_EQ(gentle.count(content::GroundFighter), 1u);
    EXPECT_GT(perSetup1, 1.0f) << "a level-1 goal of three dash hits can be met";
    EXPECT_LT(perSetup1, 2.5f);
    EXPECT_GT(perSetup20, 2 * perSetup1);
    for (const char* kind :
         {content::GroundFighter, content::GroundShooter, content::FlyingFighter,
          content::FlyingShooter, content::GroundFighterShield, content::GroundShooterShield,
          content::FlyingFighterShield, content::Spore})
        EXPECT_GT(crowded.count(kind), 0u) << kind << " shows up at level 20";
}

TEST_F(RandomizerTest, ThePresentationGlidesOverPlatformsLeftEmpty) {
    auto* ground = Cacher::Inst->Reuse<Ground>(scene.FindTemplate("Ground/Gap"));
    // Must come before the flag is raised: a fatal failure leaves the test at once and would leave
    // the presentation on for the tests after it.
    ASSERT_NE(ground, nullptr);
    PresentationMode::Enabled = true;
    for (int i = 0; i < 10; ++i) ground->SetupEnemies();
    // Lowered again before the checks, since the flag is static and outlives this test's scene.
    PresentationMode::Enabled = false;
    for (engine::Entity* child : ground->GetEntity().Children())
        EXPECT_NE(child->Name().rfind("Setup/", 0), 0u) << "no setup placed";
    EXPECT_EQ(Total(Census()), 0);
}

TEST_F(RandomizerTest, AMarkerShownWhileDrawingUpASetupIsInvisibleInPlay) {
    // A chance of 1 keeps the marker empty, so the sprite renderer is the only thing its
    // activation has to deal with.
    enemy::EnemyRandomizer* r = MakeMarker({scene.FindTemplate(content::GroundFighter)}, 1);
    r->GetEntity().AddComponent<engine::SpriteRenderer>()->Sprite =
        scene.LoadResource<engine::Sprite>("enemy/kunai");
    r->GetEntity().SetActive(true);
    Frames(2);
    // The component itself must be gone, not merely switched off.
    EXPECT_EQ(r->GetEntity().GetComponent<engine::SpriteRenderer>(), nullptr);
}

}  // namespace
