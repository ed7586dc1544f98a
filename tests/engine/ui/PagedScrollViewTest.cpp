#include "engine/ui/PagedScrollView.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiTestScene.h"
#include "engine/core/Time.h"
#include "engine/ui/Mask.h"

namespace uitest {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// A 400-unit viewport over three pages, with a node button on each of the first two pages.
class PagedScrollViewTest : public UiTestScene {
protected:
    PagedScrollViewTest() {
        engine::Entity* viewport = Image("SkillTree", {100, 100}, {400, 300});
        viewport->AddComponent<engine::Mask>();
        Pages = Element("Pages", {0, 0}, {1200, 300}, viewport);
        View = viewport->AddComponent<engine::PagedScrollView>();
        View->Content = Pages->GetComponent<engine::UiRect>();
        View->PageCount = 3;
        View->OnPageChanged += [this](int page) { Heard.push_back(page); };
        MakeButton("NodeA", {10, 10}, {100, 100}, &ClicksA, Pages);
        MakeButton("NodeB", {410, 10}, {100, 100}, &ClicksB, Pages);
    }
    ~PagedScrollViewTest() override { engine::Time::SetScale(1); }

    float ContentX() const { return Pages->GetComponent<engine::UiRect>()->AnchoredPosition().x; }
    void Drag(Vec2 from, Vec2 to) {
        Ui->HandlePointer(1, TouchPhase::Began, from);
        Ui->HandlePointer(1, TouchPhase::Moved, (from + to) * 0.5f);
        Ui->HandlePointer(1, TouchPhase::Moved, to);
        Ui->HandlePointer(1, TouchPhase::Ended, to);
    }
    /// Runs frames until the snap is over (with a bound, so a stuck snap fails instead of hanging).
    int FramesToRest() {
        int frames = 0;
        while (View->IsSnapping() && frames < 600) {
            Scene.Frame(1.0 / 60);
            ++frames;
        }
        return frames;
    }

    engine::Entity* Pages = nullptr;
    engine::PagedScrollView* View = nullptr;
    std::vector<int> Heard;
    int ClicksA = 0, ClicksB = 0;
};

TEST_F(PagedScrollViewTest, ADragPastHalfAPageSnapsToTheNextPageAndSaysSoOnce) {
    Ui->HandlePointer(1, TouchPhase::Began, {450, 250});
    Ui->HandlePointer(1, TouchPhase::Moved, {300, 250});
    EXPECT_FLOAT_EQ(ContentX(), -150);  // the pages follow the finger
    Ui->HandlePointer(1, TouchPhase::Moved, {200, 250});
    Ui->HandlePointer(1, TouchPhase::Ended, {200, 250});
    EXPECT_EQ(View->CurrentPage(), 1);
    EXPECT_EQ(Heard, std::vector<int>{1});

    Scene.Frame(1.0 / 60);
    EXPECT_LT(ContentX(), -250);  // on its way...
    EXPECT_GT(ContentX(), -400);
    const int frames = FramesToRest();
    EXPECT_FLOAT_EQ(ContentX(), -400);  // ...and resting on page 1
    EXPECT_LE(frames, 16);              // a short ease: 0.25 s
    EXPECT_EQ(Heard, std::vector<int>{1});
}

TEST_F(PagedScrollViewTest, ADragShortOfHalfAPageSnapsBackWithoutNews) {
    Drag({450, 250}, {350, 250});
    FramesToRest();
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_EQ(View->CurrentPage(), 0);
    EXPECT_TRUE(Heard.empty());
}

TEST_F(PagedScrollViewTest, TheSnapRunsOnRealTimeSoItWorksWhilePaused) {
    engine::Time::SetScale(0);
    Drag({450, 250}, {200, 250});
    FramesToRest();
    EXPECT_FALSE(View->IsSnapping());
    EXPECT_FLOAT_EQ(ContentX(), -400);
}

TEST_F(PagedScrollViewTest, DraggingStopsAtTheFirstAndLastPages) {
    Drag({150, 250}, {450, 250});  // rightwards from page 0
    EXPECT_FLOAT_EQ(ContentX(), 0);
    View->SetPage(2, false);
    Drag({450, 250}, {150, 250});  // leftwards from the last page
    EXPECT_FLOAT_EQ(ContentX(), -800);
    EXPECT_EQ(View->CurrentPage(), 2);
}

TEST_F(PagedScrollViewTest, ATapOnANodeClicksItButADragFromItTurnsThePageInstead) {
    Tap({150, 150});
    EXPECT_EQ(ClicksA, 1);
    Drag({150, 150}, {145, 150});  // a finger that wobbles under the drag threshold still taps
    EXPECT_EQ(ClicksA, 2);
    Drag({150, 150}, {-150, 150});  // starts on node A, swipes a page away
    EXPECT_EQ(ClicksA, 2);
    EXPECT_EQ(View->CurrentPage(), 1);
    EXPECT_FALSE(Pages->GetComponentInChildren<engine::Button>()->IsPressed());
}

TEST_F(PagedScrollViewTest, SetPageClampsAndReportsOnlyRealChanges) {
    View->SetPage(2);
    View->SetPage(5);  // clamped to 2: no change
    View->SetPage(2);
    EXPECT_EQ(Heard, std::vector<int>{2});
    FramesToRest();
    EXPECT_FLOAT_EQ(ContentX(), -800);
    View->SetPage(-1, false);
    EXPECT_FLOAT_EQ(ContentX(), 0);
    EXPECT_EQ(Heard, (std::vector<int>{2, 0}));
}

TEST_F(PagedScrollViewTest, NodesScrolledOutOfTheViewportCannotBePressed) {
    Tap({550, 150});  // node B sits beyond the viewport's right edge on page 0
    EXPECT_EQ(ClicksB, 0);
    View->SetPage(1, false);
    Tap({150, 150});  // now it is where node A was
    EXPECT_EQ(ClicksB, 1);
    EXPECT_TRUE(Ui->Click("NodeB"));
    EXPECT_FALSE(Ui->Click("NodeA"));
}

}  // namespace
}  // namespace uitest
