// The cage: the first hit frees its firefly, later ones change nothing; it rattles back to
// upright; an unopened cage takes its captive along when it goes back to the pool.
#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/combat/Cage.h"
#include "game/fireflies/Firefly.h"
#include "game/fireflies/LightMarker.h"

namespace combattest {
namespace {

// Takes cages from the pool, opens them by direct damage or by a thrown kunai, and follows what
// becomes of the captive firefly. The constructor registers templates for both, and CageAt hands
// out a cage that has already lived one frame. From there the captive's fate depends on order:
// damage before Disable sets it free for good, while Disable alone destroys it along with the
// cage's return. Reuse must then give a closed cage with a new captive.
class CageTest : public ProjectileFixture {
protected:
    CageTest() {
        scene.RegisterTemplate(Firefly::TypeName, [](engine::Entity& root) {
            root.AddComponent<Firefly>()->Sr = root.AddComponent<engine::SpriteRenderer>();
        });
        cageTemplate = scene.RegisterTemplate("Test/Cage", [](engine::Entity& root) {
            root.SetTag("Enemy");
            // The captive is expected at order 11, one below this, so changing the number here
            // means changing the first test too.
            root.AddComponent<engine::SpriteRenderer>()->SortingOrder = 12;
            root.AddComponent<engine::Rigidbody>(engine::BodyType::Kinematic);
            root.AddComponent<engine::BoxCollider>(engine::Vec2{2, 3})->SetIsTrigger(true);
            engine::Entity* glow = root.GetScene().CreateEntity("LightMarker", &root, true);
            glow->SetLocalPosition({0, 1.5f, 0});
            glow->AddComponent<engine::SpriteRenderer>();
            glow->AddComponent<LightMarker>();
            // Added last, when the collider, the body and the marker child are already in place
            // for it to find.
            MonoCache::AddTo<Cage>(root);
        });
    }

    Cage* CageAt(engine::Vec2 at) {
        Cage* cage = Cacher::Inst->Reuse<Cage>(cageTemplate, engine::Vec3(at), 0, nullptr);
        Frames(1);
        return cage;
    }
    static LightMarker& Marker(Cage* cage) {
        return *cage->GetEntity().GetComponentInChildren<LightMarker>();
    }

    engine::Template* cageTemplate = nullptr;
};

TEST_F(CageTest, TheFirstHitFreesTheFireflyAndASecondInTheSameFrameChangesNothing) {
    int enemyEvents = 0;
    // One counter serves both events, so any damage or kill report breaks the zero expected below.
    // The subscriptions are declared after the counter and therefore end before it does.
    auto hits = enemy::Enemy::OnAnyDamaged().SubscribeScoped([&](enemy::Enemy&) { ++enemyEvents; });
    auto kills = enemy::Enemy::OnAnyKilled().SubscribeScoped([&](enemy::Enemy&) { ++enemyEvents; });
    Cage* cage = CageAt({0, 0});
    Firefly* captive = cage->Captive();
    ASSERT_NE(captive, nullptr);
    EXPECT_TRUE(captive->GetEntity().IsDescendantOf(&cage->GetEntity()));
    EXPECT_NEAR(captive->GetEntity().Position().x, 0, 1e-3f) << "it hovers on the marker";
    EXPECT_EQ(captive->Sr->SortingOrder, 11) << "behind the bars";

    // No frame runs between the two calls, so the second arrives before physics or any per-frame
    // update could react to the first.
    EXPECT_TRUE(cage->TakeDamage(50, DamageType::Dash, DamageSpot::Body));
    EXPECT_TRUE(cage->TakeDamage(50, DamageType::Projectile, DamageSpot::Head)) << "still accepted";
    EXPECT_TRUE(cage->Rescued());
    EXPECT_EQ(captive->GetEntity().Parent(), nullptr) << "it leaves the cage";
    EXPECT_TRUE(Marker(cage).Activated());
    EXPECT_FALSE(cage->GetEntity().GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_EQ(enemyEvents, 0) << "a cage counts for no combo, steal or goal";

    const float y0 = captive->GetEntity().Position().y;
    Seconds(2);
    EXPECT_GT(captive->GetEntity().Position().y, y0 + 2) << "it drifts up toward five units";
    EXPECT_LT(captive->GetEntity().Position().y, y0 + 6.1f);
}

TEST_F(CageTest, AKunaiOpensTheCageAndTheNextOnePassesThrough) {
    Cage* cage = CageAt({0, 0});
    Projectiles* first = Throw(kunai, {-8, 0.5f}, {0, 0.5f});
    // The cage's left side is at x = -1, 7 units away. At one unit a step, 12 frames are ample to
    // reach it.
    Frames(12);
    EXPECT_TRUE(cage->Rescued());
    EXPECT_FALSE(first->GetEntity().ActiveSelf());
    EXPECT_EQ(MarksShown(), 1) << "the hit was accepted";
    Seconds(0.5);
    // Aimed beyond the cage this time. After 12 frames it is near x = 4, past the right side at 1
    // and still well inside the camera's view.
    Projectiles* second = Throw(kunai, {-8, 0.5f}, {8, 0.5f});
    Frames(12);
    EXPECT_TRUE(second->GetEntity().ActiveSelf()) << "an open cage stops nothing";
}

TEST_F(CageTest, TheCageRattlesForHalfASecondAndEndsExactlyUpright) {
    Cage* cage = CageAt({0, 0});
    cage->TakeDamage(1, DamageType::Dash, DamageSpot::Body);
    float widest = 0;
    // 25 frames are about 0.42 seconds, so sampling stays within the rattle. The absolute value
    // counts a tilt to either side.
    for (int i = 0; i < 25; ++i) {
        Frames(1);
        widest = std::max(widest, std::fabs(cage->GetEntity().Rotation()));
    }
    EXPECT_GT(widest, 1);
    EXPECT_LE(widest, 5.001f);
    // Brings the total to 35 frames, about 0.58 seconds, just past the end. The comparison that
    // follows is exact, so no leftover tilt is tolerated.
    Frames(10);
    EXPECT_EQ(cage->GetEntity().Rotation(), 0);
}

TEST_F(CageTest, AnUnopenedCageTakesItsCaptiveAlongAndComesBackWithANewOne) {
    Cage* cage = CageAt({0, 0});
    // A handle turns false once its object is destroyed, so it can be tested afterwards; a plain
    // pointer would dangle.
    const engine::Handle<Firefly> first = cage->Captive();
    cage->Disable();
    Frames(2);
    EXPECT_FALSE(first) << "destroyed with the cage's return";
    Cage* again = CageAt({5, 0});
    // Stops the test unless the same instance came back, because the checks below are about state
    // reset on reuse.
    ASSERT_EQ(again, cage) << "the pool hands the same cage out";
    EXPECT_FALSE(again->Rescued());
    ASSERT_NE(again->Captive(), nullptr);
    EXPECT_TRUE(again->GetEntity().GetComponent<engine::BoxCollider>()->Enabled());
    EXPECT_FALSE(Marker(again).Activated());
}

TEST_F(CageTest, AFreedFireflyOutlivesItsCage) {
    Cage* cage = CageAt({0, 0});
    const engine::Handle<Firefly> freed = cage->Captive();
    // The hit has to come before Disable: it detaches the firefly from the cage, so the cage's
    // return no longer takes it along.
    cage->TakeDamage(1, DamageType::Dash, DamageSpot::Body);
    cage->Disable();
    Frames(2);
    EXPECT_TRUE(freed);
    Seconds(1.5);  // with no hero to join it stays where it drifted, harmlessly
    EXPECT_TRUE(freed);
}

}  // namespace
}  // namespace combattest
