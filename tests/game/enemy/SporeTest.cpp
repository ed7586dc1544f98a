// The spore: struck, it plays its hit and splits into a star of half-size copies; small ones
// only flinch; the firefly's revenge passes it by; it stings the hero; it goes home between
// plays; and a storm of splits never outgrows the pool.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "EnemyFixture.h"
#include "engine/physics/Rigidbody.h"

namespace {

class SporeTest : public EnemyFixture {
protected:
    void SetUp() override {
        EnemyFixture::SetUp();
        if (HasFatalFailure()) return;
        Build(true);
    }
    std::vector<enemy::EnemySpore*> Active() {
        std::vector<enemy::EnemySpore*> out;
        if (auto* all = Cacher::Inst->InstancesOf(scene.FindTemplate(content::Spore)))
            for (MonoCache* c : *all)
                if (c->IsActiveAndEnabled()) out.push_back(static_cast<enemy::EnemySpore*>(c));
        return out;
    }
    /// Strikes the spore and lets its hit play out.
    void Strike(enemy::EnemySpore& s, DamageType type = DamageType::Dash) {
        EXPECT_TRUE(s.TakeDamage(50, type, DamageSpot::Body));
        Seconds(0.6f);
    }
    static int Posted(std::string_view name) {
        const auto posted = engine::AudioBus::PostedThisFrame();
        return static_cast<int>(std::count(posted.begin(), posted.end(), name));
    }
};

TEST_F(SporeTest, OneBlowMakesFiveHalfSporesFlyingOffInAStar) {
    enemy::EnemySpore* s = SpawnSpore({-200, 8});
    Frames(2);
    engine::AudioBus::BeginFrame();
    ASSERT_TRUE(s->TakeDamage(50, DamageType::Dash, DamageSpot::Body));
    EXPECT_EQ(StateOf(*s), "GettingHitSpore");
    float turn = 0;  // the spore's own turn as it splits: it spins all the while
    for (int i = 0; i < 60 && StateOf(*s) != "FloatingSpore"; ++i) {
        turn = s->Rb->Rotation();
        Frames(1);
    }
    // The copies are pushed during the next physics step.
    Frames(1);
    EXPECT_EQ(Posted("fluffy_trigger"), 1);
    const std::vector<enemy::EnemySpore*> all = Active();
    ASSERT_EQ(all.size(), 5u);
    std::vector<float> headings;
    for (enemy::EnemySpore* c : all) {
        EXPECT_FLOAT_EQ(c->GetEntity().LocalScale().x, 0.5f);
        if (c == s) continue;
        const engine::Vec2 v = c->Rb->Velocity();
        float heading = std::atan2(v.y, v.x) * engine::Rad2Deg - turn;
        heading = std::fmod(heading + 720.0f, 360.0f);
        headings.push_back(heading);
    }
    std::sort(headings.begin(), headings.end());
    const float star[] = {0, 90, 180, 270};
    for (std::size_t i = 0; i < headings.size(); ++i) {
        const float off = std::fabs(headings[i] - star[i]);
        EXPECT_LT(std::min(off, 360 - off), 1.5f) << "copy " << i << " heads " << headings[i];
    }
}

TEST_F(SporeTest, SmallSporesOnlyFlinchAndTheRevengeBlastPassesThemBy) {
    enemy::EnemySpore* s = SpawnSpore({-200, 8});
    Frames(2);
    EXPECT_FALSE(s->TakeDamage(200, DamageType::FireflyRevenge, DamageSpot::Overall));
    EXPECT_EQ(StateOf(*s), "FloatingSpore");
    Strike(*s);
    Strike(*s);
    ASSERT_FLOAT_EQ(s->GetEntity().LocalScale().x, 0.25f);
    const std::size_t before = Active().size();
    engine::AudioBus::BeginFrame();
    Strike(*s);
    EXPECT_FLOAT_EQ(s->GetEntity().LocalScale().x, 0.25f);
    EXPECT_EQ(Active().size(), before);
    EXPECT_EQ(Posted("fluffy_trigger"), 0);
}

TEST_F(SporeTest, BlowsDuringTheHitCountButSplitOnce) {
    enemy::EnemySpore* s = SpawnSpore({-200, 8});
    Frames(2);
    ASSERT_TRUE(s->TakeDamage(50, DamageType::Dash, DamageSpot::Body));
    Frames(3);
    EXPECT_TRUE(s->TakeDamage(50, DamageType::Projectile, DamageSpot::Body));
    EXPECT_TRUE(s->TakeDamage(50, DamageType::Tornado, DamageSpot::Overall));
    Seconds(0.6f);
    EXPECT_EQ(Active().size(), 5u);
}

TEST_F(SporeTest, AStormOfSplitsStopsAtThePoolsLimitWithoutACrash) {
    for (int i = 0; i < 14; ++i) SpawnSpore({-300.0f + 10 * i, 8});
    Frames(2);
    // Strike everything, again and again, in the same frames: splits of splits of splits.
    for (int round = 0; round < 4; ++round) {
        for (enemy::EnemySpore* s : Active()) s->TakeDamage(50, DamageType::Dash, DamageSpot::Body);
        Seconds(0.6f);
    }
    EXPECT_LE(static_cast<int>(Active().size()), enemy::EnemySpore::MostAtOnce);
    EXPECT_GT(static_cast<int>(Active().size()), 14);
}

TEST_F(SporeTest, APutAwaySporeComesBackWholeAndDoesNotSplitOnTheWayOut) {
    enemy::EnemySpore* s = SpawnSpore({-200, 8});
    Frames(2);
    Strike(*s);
    for (enemy::EnemySpore* c : Active())
        if (c != s) c->Disable();
    ASSERT_TRUE(s->TakeDamage(50, DamageType::Dash, DamageSpot::Body));  // mid-hit...
    s->Disable();                                                        // ...put away
    Frames(1);
    ASSERT_EQ(SpawnSpore({-100, 8}), s);
    Frames(1);
    EXPECT_FLOAT_EQ(s->GetEntity().LocalScale().x, 1);
    EXPECT_EQ(StateOf(*s), "FloatingSpore");
    EXPECT_EQ(Active().size(), 1u) << "no copies released by coming out of the pool";
}

TEST_F(SporeTest, ItStingsTheHeroAndGoesHomeWhenTheHeroDoes) {
    gm->PrepGame(false);
    gm->StartGame();
    Frames(30);
    const int lives = Hero::Inst->HealthAndDashes->FireflyCount();
    enemy::EnemySpore* s = SpawnSpore(Hero::Inst->BodyPosition());
    Frames(3);
    EXPECT_EQ(Hero::Inst->HealthAndDashes->FireflyCount(), lives - 1) << "a touch costs a life";
    gm->EndGame(false);
    EXPECT_FALSE(s->Collider->Enabled()) << "at the end of a play it stops touching anything";
    Seconds(8);  // the hero's death and the walk home
    EXPECT_FALSE(s->GetEntity().ActiveSelf()) << "put away when the hero waits again";
}

}  // namespace
