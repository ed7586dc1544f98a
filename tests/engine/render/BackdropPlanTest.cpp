// The backdrop's picture must stand for exactly the first layers that hold still (or change
// within a small box), be drawn anew only when they change beyond that, and never stand for a
// layer that moved.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/BackdropPlan.h"

using namespace engine;

namespace {

const ScreenBox Screen{0, 0, 100, 100};
constexpr std::uint64_t Ground = 7;

/// A frame's layers: the sky over the whole screen, a small turning picture, hills over the
/// lower half, and a hero.
struct Frame {
    std::vector<std::uint64_t> prints{1, 2, 3, 4};
    std::vector<ScreenBox> boxes{
        {0, 0, 100, 100}, {40, 10, 60, 30}, {0, 50, 100, 100}, {10, 60, 20, 80}};
};

class BackdropPlanTest : public ::testing::Test {
protected:
    int Next(const Frame& f, std::uint64_t ground = Ground) {
        return plan.Next(f.prints, f.boxes, ground, Screen);
    }
    BackdropPlan plan;
    Frame frame;
};

TEST_F(BackdropPlanTest, AStillFrameIsKeptFromTheSecondFrameAndDrawnIntoThePictureOnce) {
    EXPECT_EQ(Next(frame), 0) << "nothing is known to hold still on the first frame";
    EXPECT_EQ(Next(frame), 4);
    EXPECT_TRUE(plan.Redraw());
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Next(frame), 4);
        EXPECT_FALSE(plan.Redraw());
        EXPECT_TRUE(plan.Repair().Empty());
    }
}

TEST_F(BackdropPlanTest, ASmallChangeRepairsWhereTheLayerWasAndIsNow) {
    Next(frame);
    Next(frame);
    frame.prints[1] = 20;  // the turning picture turned, and reaches a little further
    frame.boxes[1] = {38, 8, 62, 32};
    EXPECT_EQ(Next(frame), 4);
    EXPECT_FALSE(plan.Redraw());
    const ScreenBox repair = plan.Repair();
    EXPECT_EQ(repair.Left, 38);
    EXPECT_EQ(repair.Top, 8);
    EXPECT_EQ(repair.Right, 62);
    EXPECT_EQ(repair.Bottom, 32);
    frame.prints[1] = 21;
    frame.boxes[1] = {40, 10, 60, 30};  // back in: the last box counts, not the first
    Next(frame);
    EXPECT_EQ(plan.Repair().Left, 38);
    EXPECT_EQ(Next(frame), 4);
    EXPECT_TRUE(plan.Repair().Empty()) << "still again: nothing to draw anew";
}

TEST_F(BackdropPlanTest, ALargeChangeCutsThePictureAtThatLayerOrGivesItUp) {
    struct Case {
        const char* what;
        std::size_t moved;
        int kept;
    };
    const Case cases[] = {
        {"the hills scroll: the sky and the small picture stay", 2, 2},
        {"the sky itself changes: too little would be left", 0, 0},
    };
    for (const Case& c : cases) {
        BackdropPlan p;
        Frame f;
        p.Next(f.prints, f.boxes, Ground, Screen);
        p.Next(f.prints, f.boxes, Ground, Screen);
        f.prints[c.moved] += 100;
        EXPECT_EQ(p.Next(f.prints, f.boxes, Ground, Screen), c.kept) << c.what;
        EXPECT_EQ(p.Redraw(), c.kept > 0) << c.what << ": the picture without the moved layer";
        // The layer keeps moving every frame: the picture stands, without it.
        f.prints[c.moved] += 100;
        EXPECT_EQ(p.Next(f.prints, f.boxes, Ground, Screen), c.kept) << c.what;
        EXPECT_FALSE(p.Redraw()) << c.what;
        EXPECT_TRUE(p.Repair().Empty()) << c.what;
    }
}

TEST_F(BackdropPlanTest, ANewGroundOrALayerGoneDrawsThePictureAnew) {
    Next(frame);
    Next(frame);
    EXPECT_EQ(Next(frame, Ground + 1), 0) << "another clear colour or window size";
    EXPECT_EQ(Next(frame, Ground + 1), 4);
    EXPECT_TRUE(plan.Redraw());
    Frame fewer = frame;
    fewer.prints.pop_back();
    fewer.boxes.pop_back();
    EXPECT_EQ(Next(fewer, Ground + 1), 3) << "the last frame's first three layers hold";
    EXPECT_TRUE(plan.Redraw());
}

TEST_F(BackdropPlanTest, ALayerComingToRestJoinsThePictureOnlyAfterHoldingAWhile) {
    Frame f;
    f.prints[2] = 100;
    Next(f);
    f.prints[2] = 101;
    EXPECT_EQ(Next(f), 2) << "the hills scroll";
    for (int i = 1; i < BackdropPlan::ExtendAfter; ++i) {
        EXPECT_EQ(Next(f), 2) << "resting for " << i << " frames";
        EXPECT_FALSE(plan.Redraw());
    }
    EXPECT_EQ(Next(f), 4);
    EXPECT_TRUE(plan.Redraw());
}

TEST_F(BackdropPlanTest, AForgottenPictureIsDrawnAgainFromScratch) {
    Next(frame);
    Next(frame);
    plan.Forget();
    EXPECT_EQ(Next(frame), 0);
    EXPECT_EQ(Next(frame), 4);
    EXPECT_TRUE(plan.Redraw());
}

}  // namespace
