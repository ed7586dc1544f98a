// The screen-edge flash and the row of pips: both run on real time, so a pause or slow motion
// never holds a flash on screen, and a second loss restarts the flash from its full strength.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/hud/EventSignal.h"
#include "game/hud/PipRow.h"

namespace {

// Steps two widgets by hand, a sixtieth of a second at a time, so durations become frame counts:
// 60 frames are one second of real time whatever the time scale says. Each fixture builds its
// entities inactive, hands the images to the widget and only then switches the root on. The tests
// call the widget directly, then read colour, scale and active flags off the images, with a few
// frames to spare after each end.
constexpr double Frame = 1.0 / 60;

class EventSignalTest : public ::testing::Test {
protected:
    EventSignalTest() {
        engine::Entity* root = scene.CreateEntity("EventSignal", nullptr, false);
        signal = root->AddComponent<EventSignal>();
        edges = Image("BlurredEdges", root);
        lines = Image("DashLines", root);
        signal->BlurredEdges = edges;
        signal->DashLines = lines;
        root->SetActive(true);
        Frames(1);
    }
    // The time scale outlives the scene, so tests that slow or stop it must not leave it that way;
    // the destructor runs even when an assertion cuts a test short.
    ~EventSignalTest() override { engine::Time::SetScale(1); }
    // The image's entity starts inactive, so it shows only after the signal switches it on.
    engine::UiImage* Image(const char* name, engine::Entity* parent) {
        engine::Entity* e = scene.CreateEntity(name, parent, false);
        e->AddComponent<engine::UiRect>();
        return e->AddComponent<engine::UiImage>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(Frame);
    }
    bool Showing() const { return edges->GetEntity().ActiveSelf(); }

    engine::Scene scene;
    EventSignal* signal = nullptr;
    engine::UiImage* edges = nullptr;
    engine::UiImage* lines = nullptr;
};

TEST_F(EventSignalTest, ASecondHitRestartsTheFlashAtFullStrengthForAWholeSecond) {
    signal->HandleFade(EventSignal::Red, 0.4f, 1);
    EXPECT_TRUE(Showing());
    EXPECT_NEAR(edges->Color.a, 0.4f, 1e-4f);
    Frames(30);
    // The fade is linear: half of the one second is gone, so half of 0.4 is left.
    EXPECT_NEAR(edges->Color.a, 0.2f, 0.02f);
    signal->HandleFade(EventSignal::Red, 0.4f, 1);
    EXPECT_NEAR(edges->Color.a, 0.4f, 1e-4f);
    Frames(50);
    EXPECT_TRUE(Showing()) << "the first flash's end no longer counts";
    // Fifty frames after the restart a sixth of the second is left, hence 0.4 / 6. Counted from
    // the first hit this is frame 80, when that flash would have been over for 20 frames.
    EXPECT_NEAR(edges->Color.a, 0.4f / 6, 0.02f);
    // Makes 62 frames since the restart, two past its end.
    Frames(12);
    EXPECT_FALSE(Showing());
}

TEST_F(EventSignalTest, TheFlashKeepsItsPaceInSlowMotionAndUnderAPause) {
    for (float scale : {0.0f, 0.1f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetScale(scale);
        signal->HandleFade(EventSignal::Red, 0.7f, 2);
        Frames(60);
        // Half of the two seconds leaves half of 0.7. On game time the alpha would still be 0.7 at
        // scale 0 and about 0.67 at scale 0.1, both outside the tolerance.
        EXPECT_NEAR(edges->Color.a, 0.35f, 0.02f);
        Frames(62);
        EXPECT_FALSE(Showing());
    }
}

TEST_F(EventSignalTest, TheSpeedLinesFollowTheFlag) {
    signal->HandleLines(true);
    EXPECT_TRUE(lines->GetEntity().ActiveSelf());
    // Setting the same flag twice must not toggle the lines off.
    signal->HandleLines(true);
    EXPECT_TRUE(lines->GetEntity().ActiveSelf());
    signal->HandleLines(false);
    EXPECT_FALSE(lines->GetEntity().ActiveSelf());
}

class PipRowTest : public ::testing::Test {
protected:
    PipRowTest() {
        engine::Entity* root = scene.CreateEntity("row", nullptr, false);
        row = root->AddComponent<PipRow>();
        for (int i = 0; i < 4; ++i) {
            engine::Entity* pip = scene.CreateEntity("pip", root, false);
            pip->AddComponent<engine::UiRect>();
            // The row is filled before the root is switched on below; its length, four, is the
            // upper limit for the counts given to Show.
            row->Pips.push_back(pip->AddComponent<engine::UiImage>());
        }
        root->SetActive(true);
    }
    ~PipRowTest() override { engine::Time::SetScale(1); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(Frame);
    }
    engine::UiImage& Pip(int i) { return *row->Pips[static_cast<std::size_t>(i)].Get(); }

    engine::Scene scene;
    PipRow* row = nullptr;
};

TEST_F(PipRowTest, ALostPipFlaresAndShrinksIntoItsSocketOnRealTime) {
    // The first number is how many pips are lit, the second how many have a socket. With 3 and 3,
    // pips 0 to 2 glow and pip 3 stays hidden.
    row->Show(3, 3);
    EXPECT_EQ(Pip(2).Color, row->LitColor);
    EXPECT_FALSE(Pip(3).GetEntity().ActiveSelf()) << "no socket for what the hero never had";
    engine::Time::SetScale(0);  // a loss under the hit pause still plays out
    row->Show(2, 3);
    EXPECT_TRUE(row->Flashing(2));
    EXPECT_NEAR(Pip(2).Color.g, row->LostColor.g, 1e-4f);
    EXPECT_NEAR(Pip(2).Color.a, row->LostColor.a, 1e-4f);
    // The flare starts larger than the pip and shrinks back to exactly 1, checked at the end.
    EXPECT_GT(Pip(2).GetEntity().LocalScale().x, 1.5f);
    // The cast drops a part of a frame; the two extra frames make up for it and let the flare
    // finish.
    Frames(static_cast<int>(PipRow::LostSeconds * 60) + 2);
    EXPECT_FALSE(row->Flashing(2));
    EXPECT_EQ(Pip(2).Color, row->SocketColor);
    EXPECT_EQ(Pip(2).GetEntity().LocalScale().x, 1);
    EXPECT_TRUE(Pip(2).GetEntity().ActiveSelf());
}

TEST_F(PipRowTest, APipLitAgainGlowsAtOnceAndCountsStayInsideTheRow) {
    row->Show(3, 3);
    // From three lit to one, pips 1 and 2 are lost together and both flare.
    row->Show(1, 3);
    EXPECT_TRUE(row->Flashing(1));
    EXPECT_TRUE(row->Flashing(2));
    row->Show(2, 3);  // a firefly won back
    // Lighting pip 1 again cancels its own flare, while pip 2, still lost, keeps its flare
    // running.
    EXPECT_FALSE(row->Flashing(1));
    EXPECT_EQ(Pip(1).Color, row->LitColor);
    EXPECT_TRUE(row->Flashing(2));
    // Nine is cut to the four pips there are, and the sockets rise from 2 to 4 with it, since a
    // lit pip needs a socket.
    row->Show(9, 2);
    EXPECT_EQ(row->Lit(), 4);
    EXPECT_EQ(row->Shown(), 4);
    row->Show(-3, -1);
    EXPECT_EQ(row->Lit(), 0);
    // Pips lost in the call above may still be flaring; Settle has to end that at once, with no
    // frame run in between.
    row->Settle();
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(row->Flashing(i));
}

}  // namespace
