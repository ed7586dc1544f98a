/*
 * Checks the modifiers that drive a value over time (fades, moves, scales and time-scale ramps) by
 * their effect on live components. A test sets a starting value, starts a modifier on the host,
 * steps frames and compares the result with the value the elapsed time should give. Timed fades
 * end in the frame that reaches the target, while the other modifiers end one frame later, which
 * is why one-second moves are stepped 61 frames. Some tests change the global time scale and rely
 * on the fixture's TearDown to put it back to 1.
 */
#include <gtest/gtest.h>

#include "AnimFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/anim/Chain.h"
#include "game/anim/Extensions.h"
#include "game/anim/Fade.h"
#include "game/anim/Move.h"
#include "game/anim/Scale.h"
#include "game/anim/TimeScale.h"

using namespace Zindles;
using animtest::AnimFixture;
using engine::Vec3;

namespace {

class ModifierTest : public AnimFixture {
protected:
    // The base class's members are built first, so entity already exists when this initializer
    // runs.
    engine::PanelGroup* panel = entity->AddComponent<engine::PanelGroup>();
    std::shared_ptr<Fade> PanelFade(float target, float duration) {
        return Fade::To(target, duration)->Using(Fade::Types::PanelGroup);
    }
};

// Compares each axis on its own, with a tolerance for the rounding that builds up over many small
// frame steps.
void ExpectNear(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST_F(ModifierTest, FadeWithoutFromStartsWhereTheAlphaStandsAtEachStart) {
    panel->Alpha = 0.8f;
    auto fade = PanelFade(0, 1);
    fade->Start(*host);
    // Half of the 1 s fade takes the alpha from 0.8 to 0.4. The alpha is then changed by hand, to
    // show that the next Start does not reuse the old 0.8.
    Frames(30);
    EXPECT_NEAR(panel->Alpha, 0.4f, 0.01f);
    panel->Alpha = 0.6f;
    fade->Start(*host);
    EXPECT_FLOAT_EQ(panel->Alpha, 0.6f) << "a new start reads the alpha again";
    Frames(60);
    EXPECT_FLOAT_EQ(panel->Alpha, 0);
}

TEST_F(ModifierTest, FadeFromWritesItsStartAtOnceAndEndsInTheCycleOfItsTarget) {
    panel->Alpha = 0.7f;
    // The explicit start is written inside Start, before any frame, in place of the 0.7 the panel
    // had. After 15 of the 30 frames the alpha is halfway, at 0.5.
    auto fade = PanelFade(1, 0.5f)->From(0);
    engine::RoutineHandle h = fade->Start(*host);
    EXPECT_FLOAT_EQ(panel->Alpha, 0);
    Frames(15);
    EXPECT_NEAR(panel->Alpha, 0.5f, 0.01f);
    Frames(15);
    EXPECT_FLOAT_EQ(panel->Alpha, 1);
    EXPECT_TRUE(h.Done());
}

TEST_F(ModifierTest, ZeroLengthFadeIsDoneInsideStart) {
    // No frame is stepped here: the target is written and the routine is over by the time Start
    // returns.
    engine::RoutineHandle h = PanelFade(0.25f, 0)->Start(*host);
    EXPECT_FLOAT_EQ(panel->Alpha, 0.25f);
    EXPECT_TRUE(h.Done());
}

TEST_F(ModifierTest, FromTheTargetItselfIsLikeNoFrom) {
    panel->Alpha = 0.5f;
    PanelFade(1, 1)->From(1)->Start(*host);
    EXPECT_FLOAT_EQ(panel->Alpha, 0.5f);
    entity->SetLocalPosition({2, 0, 0});
    // The start differs from the target by a millionth in z and still counts as equal, so the
    // comparison has a tolerance. The move therefore begins at x = 2 and is at 3 halfway; an exact
    // comparison would have held it near 4.
    Move::To({4, 0, 0}, 1)->From({4, 0, 0.000001f})->Start(*host);
    Frames(30);
    ExpectNear(entity->LocalPosition(), {3, 0, 0});
}

TEST_F(ModifierTest, EachFadeKindWritesOnlyTheAlphaOfItsComponent) {
    auto* image = entity->AddComponent<engine::UiImage>();
    auto* text = entity->AddComponent<engine::UiText>();
    // The colour channels all differ, so a fade that wrote more than the alpha, or wrote to the
    // wrong component, would show.
    image->Color = {0.1f, 0.2f, 0.3f, 1};
    text->Color = {0.4f, 0.5f, 0.6f, 1};
    Fade::To(0.5f, 0)->Using(Fade::Types::Image)->Start(*host);
    Fade::To(0.25f, 0)->Using<engine::UiText>()->Start(*host);
    // Applied at once, whatever the 3 s length says.
    Extensions::Immediately(*host, PanelFade(0.75f, 3));
    EXPECT_EQ(image->Color, (engine::Color{0.1f, 0.2f, 0.3f, 0.5f}));
    EXPECT_EQ(text->Color, (engine::Color{0.4f, 0.5f, 0.6f, 0.25f}));
    EXPECT_FLOAT_EQ(panel->Alpha, 0.75f);
}

TEST_F(ModifierTest, RendererFadesTellColourFromOwnMaterial) {
    auto* sprite = entity->AddComponent<engine::SpriteRenderer>();
    engine::Entity* twinEntity = scene.CreateEntity("twin");
    auto* twin = twinEntity->AddComponent<engine::SpriteRenderer>();
    sprite->Color = {0.5f, 0.5f, 0.5f, 1};
    Fade::To(0.2f, 0)->Start(*host);  // no kind given: the renderer's own material
    EXPECT_EQ(sprite->MaterialColor, (engine::Color{1, 1, 1, 0.2f}));
    EXPECT_FLOAT_EQ(sprite->Color.a, 1);
    EXPECT_FLOAT_EQ(twin->MaterialColor.a, 1) << "another renderer's material is its own";
    // The sprite kind writes the alpha of Color and leaves the material alpha at the 0.2 set by
    // the fade before.
    Fade::To(0.4f, 0)->Using(Fade::Types::Sprite)->Start(*host);
    EXPECT_EQ(sprite->Color, (engine::Color{0.5f, 0.5f, 0.5f, 0.4f}));
    EXPECT_FLOAT_EQ(sprite->MaterialColor.a, 0.2f);
}

TEST_F(ModifierTest, FadeWithoutItsComponentDoesNothing) {
    // The host has no image, so the run is over inside Start although the fade was given 1 s.
    engine::RoutineHandle h = Fade::To(0, 1)->Using(Fade::Types::Image)->Start(*host);
    EXPECT_TRUE(h.Done());
    Fade::To(0, 1)->Using(static_cast<Fade::Types>(9))->Start(*host);
    EXPECT_FLOAT_EQ(panel->Alpha, 1);
}

TEST_F(ModifierTest, MoveByAddsItsOffsetToEachStart) {
    entity->SetLocalPosition({1, 1, 0});
    // The offset is added to the position read at each Start: y goes from 1 to 3, then from 3 to
    // 5. A target fixed when the move was built would leave the second run standing at 3.
    auto move = Move::By({0, 2, 0}, 1);
    move->Start(*host);
    Frames(61);
    ExpectNear(entity->LocalPosition(), {1, 3, 0});
    move->Start(*host);
    Frames(61);
    ExpectNear(entity->LocalPosition(), {1, 5, 0});
}

TEST_F(ModifierTest, TowardAimsABuiltModifierAnewAndKeepsItsStartRule) {
    entity->SetLocalPosition({1, 1, 0});
    auto move = Move::By({0, 2, 0}, 1);
    // Toward swaps the offset but the move stays relative: (1, 1, 0) plus (3, 0, 0) is (4, 1, 0),
    // not (3, 0, 0).
    move->Toward({3, 0, 0})->Start(*host);
    Frames(61);
    ExpectNear(entity->LocalPosition(), {4, 1, 0});

    // One given a start of its own keeps it when aimed elsewhere.
    auto fixedStart = Move::To({5, 5, 0}, 1)->From({0, 0, 0});
    // The entity stands at (4, 1, 0) by now, yet Start puts it at the origin because the From
    // start is kept.
    fixedStart->Toward({2, 0, 0})->Start(*host);
    ExpectNear(entity->LocalPosition(), {0, 0, 0});
    Frames(61);
    ExpectNear(entity->LocalPosition(), {2, 0, 0});
}

TEST_F(ModifierTest, ScaleByMultipliesTheStartingScale) {
    entity->SetLocalScale({0.5f, 0.5f, 1});
    // The factor applies to every axis, z included: 0.5 becomes 1.5 and 1 becomes 3.
    Scale::By(3, 1)->Start(*host);
    Frames(61);
    ExpectNear(entity->LocalScale(), {1.5f, 1.5f, 3});
}

TEST_F(ModifierTest, ValueModifiersWriteTheTargetAndEndOneCycleLater) {
    struct Case {
        const char* name;
        MacroPtr macro;
    };
    // The time scale case has to stay last. It leaves game time at half speed, and the move and
    // scale run on game time, so after it they would need twice the frames.
    const Case cases[] = {
        {"move", Move::To({1, 0, 0}, 0.5f)},
        {"scale", Scale::To(2.0f, 0.5f)},
        {"time scale", TimeScale::To(0.5f, 0.5f)},
    };
    for (const Case& c : cases) {
        bool next = false;
        // The action behind the modifier shows the frame in which the modifier ends: not the 30th,
        // which writes the target, but the 31st.
        Chain::Sequence({c.macro, [&] { next = true; }})->Start(*host);
        Frames(30);
        EXPECT_FALSE(next) << c.name;
        Frames(1);
        EXPECT_TRUE(next) << c.name;
    }
    ExpectNear(entity->LocalPosition(), {1, 0, 0});
    ExpectNear(entity->LocalScale(), {2, 2, 2});
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.5f);
}

TEST_F(ModifierTest, StoppedTimeHoldsScaledModifiersButNotRealtimeOnes) {
    engine::Entity* other = scene.CreateEntity("other");
    Move::To({1, 0, 0}, 0.5f)->Start(*host);
    // The same move on real time and on another entity, so the two can be compared after the same
    // 15 frames.
    Move::To({1, 0, 0}, 0.5f)->Realtime(true)->On(other)->Start(*host);
    engine::Time::SetScale(0);
    Frames(15);
    EXPECT_FLOAT_EQ(entity->LocalPosition().x, 0);
    EXPECT_NEAR(other->LocalPosition().x, 0.5f, 0.01f);
}

TEST_F(ModifierTest, TimeScaleRampsOnRealTimeEvenFromAStop) {
    engine::Time::SetScale(0);
    // On game time this ramp could never leave 0, since its own clock would stand still. On real
    // time 15 of its 30 frames bring the scale to 0.5.
    TimeScale::To(1, 0.5f)->Start(*host);
    Frames(15);
    EXPECT_NEAR(engine::Time::Scale(), 0.5f, 0.01f);
    Frames(15);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1);

    engine::RoutineHandle h = TimeScale::To(0.25f, 0)->Start(*host);
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.25f) << "a ramp of no length jumps, never NaN";
    // Unlike a fade of no length, the ramp writes its value inside Start but takes a frame to end.
    Frames(1);
    EXPECT_TRUE(h.Done());
}

TEST_F(ModifierTest, DestroyedAffectedEntityFallsBackToTheRunner) {
    engine::Entity* other = scene.CreateEntity("other");
    auto move = Move::To({3, 0, 0}, 0)->On(other);
    scene.Destroy(other);
    Frames(1);
    // The entity named by On is gone before the start, so the move lands on the host's own entity.
    move->Start(*host);
    ExpectNear(entity->LocalPosition(), {3, 0, 0});
}

TEST_F(ModifierTest, EntityDestroyedMidMoveEndsTheRun) {
    engine::Entity* other = scene.CreateEntity("other");
    // Here the entity goes while the run is under way. A 1 s move would still be running after two
    // frames, so a finished handle means that it was cut short.
    engine::RoutineHandle h = Move::To({3, 0, 0}, 1)->On(other)->Start(*host);
    scene.Destroy(other);
    Frames(2);
    EXPECT_TRUE(h.Done());
}

TEST_F(ModifierTest, SlerpArcsAboutTheOriginWhileLerpCutsAcross) {
    const float half = std::sqrt(0.5f);
    // Slerp turns the direction by half of the 90 degrees and blends the lengths 1 and 2 to 1.5,
    // which gives about (1.06, 1.06, 0).
    ExpectNear(Move::SlerpClamped({1, 0, 0}, {0, 2, 0}, 0.5f), Vec3{half, half, 0} * 1.5f);
    ExpectNear(Move::LerpClamped({1, 0, 0}, {0, 2, 0}, 0.5f), {0.5f, 1, 0});
    // Opposite directions have no single arc between them; the result must still keep length 1,
    // and here it passes through +y.
    ExpectNear(Move::SlerpClamped({1, 0, 0}, {-1, 0, 0}, 0.5f), {0, 1, 0});
    ExpectNear(Move::SlerpClamped({1, 0, 0}, {0, 1, 0}, 2), {0, 1, 0});  // clamped
    entity->SetLocalPosition({2, 0, 0});
    Move::To({0, 2, 0}, 1)->Using(Move::Type::Slerp)->Start(*host);
    Frames(30);
    // Both ends lie 2 from the origin, so the arc stays at 2 throughout. A straight line would be
    // at about 1.41 halfway.
    EXPECT_NEAR(entity->LocalPosition().Length(), 2, 1e-3f);
}

TEST_F(ModifierTest, NowAppliesTheEndValueWithoutARoutine) {
    entity->SetLocalPosition({1, 1, 0});
    entity->SetLocalScale({2, 2, 2});
    // By still works from the current value: position (1, 1, 0) plus (1, 0, 0), then scale 2 times
    // 0.5. No frame is stepped, so the 5 s lengths play no part.
    Extensions::Immediately(*host, Move::By({1, 0, 0}, 5));
    Extensions::Immediately(*host, Scale::By(0.5f, 5));
    Extensions::Immediately(*host, TimeScale::To(0.3f, 5));
    ExpectNear(entity->LocalPosition(), {2, 1, 0});
    ExpectNear(entity->LocalScale(), {1, 1, 1});
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.3f);
}

}  // namespace
