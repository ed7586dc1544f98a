// The hit blink: pulses toward grey for its duration, restarts on a second hit, and always ends
// on the sprite's own colour.
#include <gtest/gtest.h>

#include <algorithm>

#include "CombatFixture.h"
#include "game/combat/DamagedBlink.h"

namespace combattest {
namespace {

class DamagedBlinkTest : public CombatFixture {
protected:
    static constexpr engine::Color Own{0.2f, 0.9f, 0.4f, 1};

    DamagedBlinkTest() {
        engine::Entity* e = scene.CreateEntity("hero sprite", nullptr, false);
        sr = e->AddComponent<engine::SpriteRenderer>();
        sr->Color = Own;
        blink = e->AddComponent<DamagedBlink>();
        blink->Duration = 1;
        e->SetActive(true);
        Frames(1);
    }
    /// How far the colour is from its own toward grey (0: own colour, 1: grey).
    float Greyness() const { return (sr->Color.g - Own.g) / (DamagedBlink::Grey.g - Own.g); }
    /// The greatest greyness over `seconds`.
    float MostGrey(double seconds) {
        float most = 0;
        const double end = engine::Time::NowPrecise() + seconds - 1e-9;
        while (engine::Time::NowPrecise() < end) {
            Frames(1);
            EXPECT_GE(Greyness(), -1e-4f);
            EXPECT_LE(Greyness(), 1 + 1e-4f);
            most = std::max(most, Greyness());
        }
        return most;
    }

    engine::SpriteRenderer* sr = nullptr;
    DamagedBlink* blink = nullptr;
};

TEST_F(DamagedBlinkTest, PulsesTowardGreyForItsDurationThenTakesItsColourBack) {
    EXPECT_EQ(blink->OriginalColor(), Own);
    blink->Blink();
    EXPECT_GT(MostGrey(0.5), 0.9f) << "a pulse reaches grey within a third of a second";
    MostGrey(0.5);
    EXPECT_EQ(sr->Color, Own);
    EXPECT_EQ(MostGrey(0.5), 0) << "the blink is over";
}

TEST_F(DamagedBlinkTest, ASecondHitRestartsTheBlinkFromTheBeginning) {
    blink->Blink();
    Seconds(0.8);
    blink->Blink();
    EXPECT_GT(MostGrey(0.9), 0.5f) << "still blinking past the first blink's end";
    Seconds(0.2);
    EXPECT_EQ(sr->Color, Own);
}

TEST_F(DamagedBlinkTest, SwitchingTheSpriteOffMidBlinkLeavesItsOwnColour) {
    blink->Blink();
    Seconds(0.15);
    ASSERT_NE(sr->Color, Own);
    blink->GetEntity().SetActive(false);
    EXPECT_EQ(sr->Color, Own);
    blink->Blink();  // ignored while switched off
    blink->GetEntity().SetActive(true);
    EXPECT_EQ(MostGrey(0.5), 0);
}

}  // namespace
}  // namespace combattest
