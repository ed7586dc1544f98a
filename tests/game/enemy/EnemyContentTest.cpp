// The enemies as the game builds them: every kind with the colliders the fight looks for, the
// animations with the frame points the states need, and a sound behind every name they post.
#include <gtest/gtest.h>

#include <string>

#include "EnemyFixture.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/enemy/AggroDetection.h"

namespace {

// Checks the enemy templates as data, without spawning anything or running a frame. The first test
// inspects each template's prototype for its flags, colliders, layers and tags; the second walks
// the frame events of its animation controller against the loaded audio bank. Both run over one
// table of kinds, so a new enemy needs a row there to be covered. Paths are traced, so a failure
// inside a loop names its kind.
class EnemyContentTest : public EnemyFixture {};

// What a template is expected to be; the tests compare these flags with the built enemy and also
// use them to choose which parts and animation states to look for.
struct Kind {
    const char* path;
    bool flyer, shooter, shielder;
};
constexpr Kind Kinds[] = {
    {content::GroundFighter, false, false, false},
    {content::GroundShooter, false, true, false},
    {content::FlyingFighter, true, false, false},
    {content::FlyingShooter, true, true, false},
    {content::GroundFighterShield, false, false, true},
    {content::GroundShooterShield, false, true, true},
    {content::FlyingFighterShield, true, false, true},
};

TEST_F(EnemyContentTest, EveryKindCarriesTheCollidersTheFightLooksFor) {
    for (const Kind& k : Kinds) {
        SCOPED_TRACE(k.path);
        engine::Template* tpl = scene.FindTemplate(k.path);
        ASSERT_NE(tpl, nullptr);
        const auto* e = tpl->Inspect<enemy::Enemy>();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Flyer, k.flyer);
        EXPECT_EQ(e->Shooter, k.shooter);
        EXPECT_EQ(e->Shielder, k.shielder);
        // An equality of two conditions, so it fails both for a shooter without a kunai and for a
        // fighter that carries one.
        EXPECT_EQ(e->Kunai != nullptr, k.shooter) << "shooters have something to throw";
        ASSERT_NE(e->HealthBar, nullptr);
        ASSERT_NE(e->Detection, nullptr);
        EXPECT_EQ(e->Detection->GetEntity().Layer(), content::Layer::Sensor);

        engine::Entity* root = tpl->Prototype();
        for (const char* part : {"Head", "Body", "Feet"}) {
            engine::Entity* p = root->FindChild(part);
            ASSERT_NE(p, nullptr) << part;
            EXPECT_NE(p->GetComponent<engine::Collider>(), nullptr);
            EXPECT_EQ(p->Layer(), content::Layer::Enemy) << "dashes find enemies by layer";
            EXPECT_EQ(p->Tag(), "Enemy") << "kunai find them by tag";
        }
        // The feet are the one part required to be solid: as a trigger they would pass through the
        // ground instead of resting on it.
        EXPECT_FALSE(root->FindChild("Feet")->GetComponent<engine::Collider>()->IsTrigger())
            << "feet stand on the ground";
        engine::Entity* shield = root->FindChild("Shield");
        // Tested both ways: a bearer must have the child, and any other kind must not. The checks
        // below run only where the child exists.
        EXPECT_EQ(shield != nullptr, k.shielder);
        if (shield) {
            EXPECT_EQ(shield->Layer(), content::Layer::Shield);
            EXPECT_EQ(shield->Tag(), "Shield");
            // Compares x only, so "in front" here means towards positive x on the prototype as
            // built, before anything turns it round.
            EXPECT_GT(
                shield->GetComponent<engine::Collider>()->WorldBounds().Center().x,
                root->FindChild("Body")->GetComponent<engine::Collider>()->WorldBounds().Center().x)
                << "carried in front";
        }
    }
}

TEST_F(EnemyContentTest, TheAnimationsCarryTheFramePointsTheStatesNeed) {
    std::string problem;
    // Loaded before any lookup, because every sound check below searches this bank. A failed load
    // ends the test here with its reason rather than as a long list of missing sounds.
    ASSERT_TRUE(
        engine::AudioBus::LoadBank(std::string(VELMORA_SOURCE_DIR) + "/assets/audio", problem))
        << problem;
    EXPECT_NE(engine::AudioBus::Bank().FindEvent("fluffy_trigger"), nullptr) << "the spore's split";
    for (const Kind& k : Kinds) {
        SCOPED_TRACE(k.path);
        const auto* animator =
            scene.FindTemplate(k.path)->Prototype()->GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        const engine::AnimationController* c = animator->Controller;
        ASSERT_NE(c, nullptr);
        const char* idle = k.flyer ? "Fly" : "Stand";
        const char* attack = k.shooter ? "Throw" : "Slash";
        for (const char* state : {idle, attack, "Die"}) EXPECT_GE(c->FindState(state), 0) << state;
        EXPECT_FALSE(c->StateAt(c->FindState(attack)).Loop) << "an attack ends, and is replayed";
        // Counted over all states of the controller, not just the attack, so a stray frame point
        // in an idle or dying animation also spoils the totals.
        int starts = 0, stops = 0, releases = 0;
        for (int s = 0; s < static_cast<int>(c->StateCount()); ++s) {
            for (const auto& ev : c->StateAt(s).Events) {
                if (ev.Type == engine::AnimationController::Event::Kind::Audio) {
                    // Sounds are checked by name and then skipped, so a throwing sound on some
                    // frame is not mistaken for a second release.
                    EXPECT_NE(engine::AudioBus::Bank().FindEvent(ev.Argument), nullptr)
                        << "no sound for " << ev.Argument;
                    continue;
                }
                // For a shooter, any event that is not a sound counts as the release, whatever its
                // argument says. A fighter's events must be spelled exactly "start" or "stop".
                if (k.shooter) {
                    ++releases;
                } else {
                    EXPECT_TRUE(ev.Argument == "start" || ev.Argument == "stop") << ev.Argument;
                    starts += ev.Argument == "start";
                    stops += ev.Argument == "stop";
                }
            }
        }
        if (k.shooter)
            EXPECT_EQ(releases, 1) << "one release per throw";
        else
            EXPECT_TRUE(starts == 1 && stops == 1) << "the blade comes out once and goes away";
    }
}

}  // namespace
