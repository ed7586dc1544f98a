/*
 * Drives the UI system with pointer events, scripted clicks and whole frames, then checks what
 * comes out: counters bumped by click listeners, draw calls kept by a recording surface, and
 * scales read back from entities. Most tests start from a fixture with a 1600 × 900 screen and one
 * canvas, where a canvas unit is a pixel and y grows upward, while recorded rectangles count y
 * down from the top. The tests about setup and frame order build their own scene, because there
 * the order of adding things matters. Input is shared static state, so the tests that push events
 * reset it before and after.
 */
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <functional>

#include "RecordingDraw2D.h"
#include "engine/ui/FitWidth.h"
#include "UiTestScene.h"
#include "engine/input/Input.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiText.h"

namespace uitest {
namespace {

using engine::TouchPhase;
using engine::Vec2;

// clicks

TEST_F(UiTestScene, PressAndReleaseOnTheSameButtonIsOneClick) {
    int clicks = 0;
    // Position is the lower left corner, as the fixture's anchor and pivot are zero. The button
    // covers x 100 to 300 and y 100 to 200, so (120, 190) is still on it and (600, 600) is not.
    MakeButton("Play", {100, 100}, {200, 100}, &clicks);

    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    Tap({150, 150}, {120, 190});  // slid about but stayed on it
    EXPECT_EQ(clicks, 2);
    Tap({150, 150}, {600, 600});  // slid off before lifting
    EXPECT_EQ(clicks, 2);
    Tap({600, 600}, {150, 150});  // went down elsewhere
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTestScene, EachFingerPressesOnItsOwn) {
    int a = 0, b = 0;
    MakeButton("A", {100, 100}, {100, 100}, &a);
    MakeButton("B", {400, 100}, {100, 100}, &b);
    Ui->HandlePointer(1, TouchPhase::Began, {150, 150});
    Ui->HandlePointer(2, TouchPhase::Began, {450, 150});
    // Finger 2 is holding B at this moment. If a release were matched by place and not by finger,
    // B would click here and again on the next line, and b would end at 2.
    Ui->HandlePointer(1, TouchPhase::Ended, {450, 150});  // finger 1 lifted over B: no click
    Ui->HandlePointer(2, TouchPhase::Ended, {450, 150});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(UiTestScene, ACanceledFingerDoesNotClick) {
    int clicks = 0;
    MakeButton("Play", {100, 100}, {200, 100}, &clicks);
    Ui->HandlePointer(1, TouchPhase::Began, {150, 150});
    // Same place as the press, so the phase alone tells this apart from a click.
    Ui->HandlePointer(1, TouchPhase::Canceled, {150, 150});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTestScene, StrayPointerReportsAreHarmless) {
    int clicks = 0;
    engine::Button* button = MakeButton("Play", {100, 100}, {200, 100}, &clicks);

    // Released or moved without ever going down (it went down before the menu existed).
    Ui->HandlePointer(7, TouchPhase::Ended, {150, 150});
    // Each stray report has a finger id of its own, so none of them can pair up with another or
    // with the presses by finger 1 below.
    Ui->HandlePointer(8, TouchPhase::Moved, {150, 150});
    Ui->HandlePointer(9, TouchPhase::Canceled, {150, 150});
    EXPECT_EQ(clicks, 0);

    // Reported down twice: the first press is dropped, the second one clicks once.
    Ui->HandlePointer(1, TouchPhase::Began, {150, 150});
    Ui->HandlePointer(1, TouchPhase::Began, {150, 150});
    Ui->HandlePointer(1, TouchPhase::Ended, {150, 150});
    EXPECT_EQ(clicks, 1);
    // Two presses went in and one release came out. If the dropped press still counted as a hold,
    // the button would stay pressed with no finger on it.
    EXPECT_FALSE(button->IsPressed());

    // The button is destroyed while a finger holds it.
    Ui->HandlePointer(1, TouchPhase::Began, {150, 150});
    // `button` must not be used from here on. The finger is still down, so the release below
    // arrives for a press whose target is gone, and the count has to stay at 1.
    Scene.Destroy(&button->GetEntity());
    Scene.Frame(1.0 / 60);
    Ui->HandlePointer(1, TouchPhase::Ended, {150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTestScene, AClickListenerMayTearTheMenuDown) {
    int clicks = 0;
    engine::Entity* panel = Element("Panel", {0, 0}, {1600, 900});
    engine::Button* button = MakeButton("Close", {100, 100}, {200, 100}, &clicks, panel);
    // Runs inside the release that Tap is still delivering, so the tap in here re-enters the
    // system with the same finger. The panel is switched off first. Were the button still to
    // answer, its click would call this listener again, without end.
    button->OnClick += [&] {
        panel->SetActive(false);
        Tap({150, 150});  // a second press on what is no longer there
    };
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

// what takes the touch

TEST_F(UiTestScene, TheTopmostWidgetTakesThePress) {
    int below = 0, above = 0;
    // Below covers 100 to 300 both ways and Above 150 to 350, so (200, 200) lies in both and (120,
    // 120) in Below alone.
    MakeButton("Below", {100, 100}, {200, 200}, &below);
    MakeButton("Above", {150, 150}, {200, 200}, &above);  // a later sibling draws over it
    Tap({200, 200});
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    Tap({120, 120});  // only the lower one is here
    EXPECT_EQ(below, 1);
}

TEST_F(UiTestScene, AHigherSortingOrderCanvasIsOnTopWhateverItsAge) {
    int older = 0, newer = 0;
    engine::Entity* popupCanvas = Scene.CreateEntity("Popups", nullptr, false);
    // The order is set while the entity is still inactive, so the canvas is complete by the time
    // it goes active.
    popupCanvas->AddComponent<engine::Canvas>()->SortingOrder = 5;
    popupCanvas->SetActive(true);
    // Both buttons cover the same square, so the place of the tap cannot decide between them. The
    // canvas's order of 5 has to.
    MakeButton("Ok", {100, 100}, {200, 200}, &older, popupCanvas);
    MakeButton("Play", {100, 100}, {200, 200}, &newer);  // on the default canvas, made later
    Tap({150, 150});
    EXPECT_EQ(older, 1);
    EXPECT_EQ(newer, 0);
}

TEST_F(UiTestScene, ALabelPassesItsPressToTheButtonItBelongsTo) {
    int clicks = 0;
    engine::Button* button = MakeButton("Play", {100, 100}, {200, 100}, &clicks);
    // The position is relative to the button and the size is the same, so the label covers its
    // parent completely and no tap can reach the button around it.
    Element("Label", {0, 0}, {200, 100}, &button->GetEntity())
        ->AddComponent<engine::UiText>()
        ->Text = "Play";
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTestScene, ABackdropShieldsTheButtonsBehindIt) {
    int clicks = 0;
    MakeButton("Play", {100, 100}, {200, 100}, &clicks);
    // A later sibling over the whole canvas, with an image but no button: the image alone is
    // enough to stop the press, though nothing reacts to it.
    engine::Entity* backdrop = Image("Backdrop", {0, 0}, {1600, 900});
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    backdrop->GetComponent<engine::UiImage>()->RaycastTarget = false;  // a see-through overlay
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
}

// One way to put the front button out of action. `setUp` gets the button and the group on its
// panel and changes one or both; `what` is printed when a check fails, since the test names carry
// just an index.
struct IgnoreCase {
    const char* what;
    bool reachesBehind;  // the tap falls through to the button behind the panel
    std::function<void(engine::Button& button, engine::PanelGroup& group)> setUp;
};

// Each case runs on a newly built fixture, so a change made by one `setUp` cannot leak into the
// next.
class IgnoredButton : public UiTestScene, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(IgnoredButton, NeitherClicksNorPasses) {
    int clicks = 0, behind = 0;
    MakeButton("Behind", {0, 0}, {400, 400}, &behind);
    // The panel covers the canvas but has no image, so it takes no touch itself. That is why a tap
    // can get through to Behind once Front is out of the way.
    engine::Entity* panel = Element("Panel", {0, 0}, {1600, 900});
    auto* group = panel->AddComponent<engine::PanelGroup>();
    engine::Button* button = MakeButton("Front", {100, 100}, {200, 100}, &clicks, panel);
    // Applied after everything is built and active, so each case tests a change to a live menu.
    GetParam().setUp(*button, *group);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0) << GetParam().what;
    // The scripted click obeys the same rules as a finger: it reports failure and does not press a
    // button the player could not.
    EXPECT_FALSE(Ui->Click("Front")) << GetParam().what;
    EXPECT_EQ(clicks, 0) << GetParam().what;
    // Checked after the scripted click too. Where the tap falls through, Behind has 1 from the
    // tap, and a scripted click that landed on it would make that 2.
    EXPECT_EQ(behind, GetParam().reachesBehind ? 1 : 0) << GetParam().what;
}

// What decides `reachesBehind` is whether Front's image can still be hit. Turning off interaction
// or the button component leaves the image in place, so it swallows the tap. An inactive entity, a
// group at alpha 0 or one that does not block raycasts takes the image out of the search. The
// generator uses the index because test names may not contain the spaces found in `what`.
INSTANTIATE_TEST_SUITE_P(
    Cases, IgnoredButton,
    ::testing::Values(
        IgnoreCase{"not interactable", false, [](auto& b, auto&) { b.Interactable = false; }},
        IgnoreCase{"its entity inactive", true,
                   [](auto& b, auto&) { b.GetEntity().SetActive(false); }},
        IgnoreCase{"the component disabled", false, [](auto& b, auto&) { b.SetEnabled(false); }},
        IgnoreCase{"panel not interactable", false, [](auto&, auto& g) { g.Interactable = false; }},
        IgnoreCase{"panel faded out", true, [](auto&, auto& g) { g.Alpha = 0; }},
        IgnoreCase{"panel lets touches through", true,
                   [](auto&, auto& g) { g.BlocksRaycasts = false; }},
        IgnoreCase{"faded out and letting touches through", true,
                   [](auto&, auto& g) { g.Alpha = 0, g.BlocksRaycasts = false; }}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(UiTestScene, TouchesPassAnInvisibleOrTransparentPanelToWhatIsBelow) {
    int behind = 0;
    MakeButton("Behind", {100, 100}, {200, 100}, &behind);
    engine::Entity* cover = Image("LoadingCover", {0, 0}, {1600, 900});
    auto* group = cover->AddComponent<engine::PanelGroup>();
    Tap({150, 150});
    EXPECT_EQ(behind, 0);  // shown: it covers the menu
    group->Alpha = 0;
    Tap({150, 150});
    EXPECT_EQ(behind, 1);  // faded out and left in place: the menu works
    // Back to full alpha first, so that the next tap can get through for one reason alone, the
    // raycast setting.
    group->Alpha = 1;
    group->BlocksRaycasts = false;
    Tap({150, 150});
    EXPECT_EQ(behind, 2);
}

TEST_F(UiTestScene, ADisabledButtonDoesNotPassItsTapToThePanelBehind) {
    int behind = 0, front = 0;
    MakeButton("Behind", {0, 0}, {400, 400}, &behind);
    MakeButton("Front", {100, 100}, {200, 100}, &front)->Interactable = false;
    Tap({150, 150});
    EXPECT_EQ(front, 0);
    EXPECT_EQ(behind, 0);
}

// drawing

TEST_F(UiTestScene, DrawsParentsBeforeChildrenAndSiblingsInOrder) {
    // The red value serves as the image's name: it is how a recorded call is traced back to the
    // entity that made it.
    auto colored = [&](const char* name, float red, engine::Entity* parent = nullptr) {
        engine::Entity* e = Image(name, {0, 0}, {10, 10}, parent);
        e->GetComponent<engine::UiImage>()->Color = {red, 0, 0, 1};
        return e;
    };
    engine::Entity* a = colored("A", 0.1f);
    colored("A1", 0.2f, a);
    colored("A2", 0.3f, a);
    colored("B", 0.4f);
    colored("Hidden", 0.9f)->SetActive(false);
    RecordingDraw2D draw(1600, 900);
    Ui->DrawOverlay(draw);
    std::vector<float> order;
    for (const DrawCall& c : draw.Calls) order.push_back(c.Color.r);
    // Depth first: A's children come before A's sibling B, and 0.9 is missing because Hidden is
    // inactive. The comparison is exact, so the red values must reach the surface unchanged.
    EXPECT_EQ(order, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST_F(UiTestScene, PanelGroupAlphasMultiplyIntoEverythingUnderThem) {
    engine::Entity* outer = Element("Outer", {0, 0}, {1600, 900});
    outer->AddComponent<engine::PanelGroup>()->Alpha = 0.5f;
    engine::Entity* inner = Element("Inner", {0, 0}, {1600, 900}, outer);
    inner->AddComponent<engine::PanelGroup>()->Alpha = 0.5f;
    engine::Entity* image = Image("Image", {0, 0}, {10, 10}, inner);
    image->GetComponent<engine::UiImage>()->Color = {1, 1, 1, 0.8f};
    auto* text = Element("Text", {0, 0}, {100, 40}, outer)->AddComponent<engine::UiText>();
    text->Text = "Skill Points: 12";

    RecordingDraw2D draw(1600, 900);
    Ui->DrawOverlay(draw);
    // Stops the test here if the count is off, since the lines below index both calls. The image
    // comes first because Inner is an earlier sibling of Text.
    ASSERT_EQ(draw.Calls.size(), 2u);
    EXPECT_NEAR(draw.Calls[0].Color.a, 0.2f, 1e-6);  // 0.5 × 0.5 × 0.8
    // The text hangs under Outer and not Inner, so just one factor of 0.5 applies to it.
    EXPECT_NEAR(draw.Calls[1].Color.a, 0.5f, 1e-6);
    EXPECT_EQ(draw.Calls[1].Text, "Skill Points: 12");

    outer->GetComponent<engine::PanelGroup>()->Alpha = 0;  // faded out: nothing drawn at all
    draw.Calls.clear();
    Ui->DrawOverlay(draw);
    EXPECT_TRUE(draw.Calls.empty());
}

TEST_F(UiTestScene, AMaskClipsItsChildrenForDrawingAndTouches) {
    engine::Entity* viewport = Image("Viewport", {100, 100}, {400, 300});
    auto* mask = viewport->AddComponent<engine::Mask>();
    int inside = 0, outside = 0;
    MakeButton("Inside", {10, 10}, {100, 100}, &inside, viewport);
    // Child positions start at the viewport's corner, so this button covers canvas x 700 to 800,
    // while the viewport ends at 500.
    MakeButton("Outside", {600, 10}, {100, 100}, &outside, viewport);  // scrolled out of view

    RecordingDraw2D draw(1600, 900);
    Ui->DrawOverlay(draw);
    std::vector<DrawCall::Kind> kinds;
    for (const DrawCall& c : draw.Calls) kinds.push_back(c.What);
    using K = DrawCall::Kind;
    // The viewport's own image is drawn before the clip is pushed, so the mask does not clip its
    // own entity. Both buttons are still sent to the surface, even the one out of view; the clip
    // rectangle is what hides it.
    EXPECT_EQ(kinds, (std::vector<K>{K::Fill, K::PushClip, K::Fill, K::Fill, K::PopClip}));
    const engine::PixelRect clip = draw.Calls[1].Rect;
    EXPECT_NEAR(clip.x, 100, 1e-3);
    // The viewport's top edge is at canvas y 100 + 300 = 400, which is pixel row 500 counted from
    // the top.
    EXPECT_NEAR(clip.y, 900 - 400, 1e-3);
    EXPECT_NEAR(clip.w, 400, 1e-3);
    EXPECT_NEAR(clip.h, 300, 1e-3);

    Tap({150, 150});
    Tap({750, 150});
    EXPECT_EQ(inside, 1);
    EXPECT_EQ(outside, 0);

    // Nothing has moved, so the click that now arrives shows that it was the mask that held back
    // the earlier tap at the same place.
    mask->SetEnabled(false);
    Tap({750, 150});
    EXPECT_EQ(outside, 1);
}

TEST_F(UiTestScene, AButtonTintsItsGraphicWhilePressedAndWhileDisabled) {
    engine::Button* button = MakeButton("Buy", {100, 100}, {200, 100}, nullptr);
    RecordingDraw2D draw(1600, 900);
    // Draws afresh on each call and reads the first entry, the button's image, which is the one
    // thing in the scene. `at` throws if nothing was drawn, where plain indexing would read past
    // the end.
    auto drawnRed = [&] {
        draw.Calls.clear();
        Ui->DrawOverlay(draw);
        return draw.Calls.at(0).Color.r;
    };
    EXPECT_FLOAT_EQ(drawnRed(), 1);
    Ui->HandlePointer(1, TouchPhase::Began, {150, 150});
    // The untinted red is 1, as checked above, so a tint multiplied into it shows up as the tint's
    // own value.
    EXPECT_FLOAT_EQ(drawnRed(), button->PressedColor.r);
    Ui->HandlePointer(1, TouchPhase::Ended, {150, 150});
    EXPECT_FLOAT_EQ(drawnRed(), 1);
    button->Interactable = false;
    EXPECT_FLOAT_EQ(drawnRed(), button->DisabledColor.r);
    EXPECT_FLOAT_EQ(draw.Calls.at(0).Color.a, button->DisabledColor.a);
}

TEST_F(UiTestScene, BestFitShrinksATextToItsWidthAndOnlyThen) {
    auto* text = Element("Label", {0, 0}, {100, 40})->AddComponent<engine::UiText>();
    text->FontSize = 20;
    text->Text = "abc";  // 60 wide in the recording surface: fits
    text->BestFit = true;
    RecordingDraw2D draw(1600, 900);
    Ui->DrawOverlay(draw);
    EXPECT_FLOAT_EQ(draw.Calls.at(0).PixelSize, 20);
    text->Text = "abcdefghij";  // 200 wide: halved to fit 100
    draw.Calls.clear();
    Ui->DrawOverlay(draw);
    EXPECT_FLOAT_EQ(draw.Calls.at(0).PixelSize, 10);
}

// toggles

TEST_F(UiTestScene, AToggleFlipsOnClickAndShowsItsCheckmarkWhileOn) {
    engine::Entity* e = Image("ClickDash", {100, 100}, {100, 100});
    engine::Entity* mark = Image("Checkmark", {20, 20}, {60, 60}, e);
    // The mark covers 120 to 180 both ways, right under the tap at (150, 150). With this off, the
    // touch goes to the toggle's own image.
    mark->GetComponent<engine::UiImage>()->RaycastTarget = false;
    // Inactive while the toggle is added and given its checkmark, so it does not go active without
    // one.
    e->SetActive(false);
    auto* toggle = e->AddComponent<engine::Toggle>();
    toggle->Checkmark = mark->GetComponent<engine::UiImage>();
    e->SetActive(true);
    std::vector<bool> heard;
    toggle->OnValueChanged += [&](bool on) { heard.push_back(on); };

    auto checkmarkDrawn = [&] {
        RecordingDraw2D draw(1600, 900);
        Ui->DrawOverlay(draw);
        // One call is the toggle's own image and the second is the mark, so a toggle that is off
        // gives a count of 1.
        return draw.Calls.size() == 2;
    };
    EXPECT_FALSE(checkmarkDrawn());
    Tap({150, 150});
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(checkmarkDrawn());
    toggle->SetIsOn(true);  // no change, no news
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_FALSE(checkmarkDrawn());
    toggle->SetIsOn(true);
    // The first entry is from the tap and the second from the last SetIsOn. The silent switch to
    // false in between leaves no entry, but it does make that last call a real change.
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
}

// scripted clicks

TEST_F(UiTestScene, ClickByNameFindsOnlyTheActiveButton) {
    int hidden = 0, shown = 0;
    engine::Entity* oldScreen = Element("OldScreen", {0, 0}, {1600, 900});
    // Made first and under the same name, so a search that stopped at the first match would pick
    // the hidden one.
    MakeButton("Ready", {100, 100}, {200, 100}, &hidden, oldScreen);
    MakeButton("Ready", {500, 100}, {200, 100}, &shown);
    oldScreen->SetActive(false);

    EXPECT_TRUE(Ui->Click("Ready"));
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(Ui->Click("Missing"));
}

TEST_F(UiTestScene, ClickByNameTapsWhereThePlayerCouldReach) {
    int clicks = 0;
    MakeButton("Buy", {100, 100}, {200, 100}, &clicks);
    // Covers x 175 to 225, which includes the button's middle at (200, 150). The click has to find
    // a free spot, to the left or right of that strip.
    engine::Entity* cover = Image("Notice", {175, 100}, {50, 100});  // covers the middle only
    EXPECT_TRUE(Ui->Click("Buy"));
    EXPECT_EQ(clicks, 1);
    cover->GetComponent<engine::UiRect>()->SetAnchoredPosition({50, 50});  // covers it all
    // The notice now spans 50 to 450 by 50 to 350 and contains the whole button, so there is no
    // free spot left and the click must report failure.
    cover->GetComponent<engine::UiRect>()->Size = {400, 300};
    EXPECT_FALSE(Ui->Click("Buy"));
    EXPECT_EQ(clicks, 1);
}

// the frame

TEST_F(UiTestScene, DispatchReadsThisFramesTouchesAndLeavesThemForGameplay) {
    engine::Input::Reset();
    int clicks = 0;
    MakeButton("Play", {100, 100}, {200, 100}, &clicks);
    // The fixture turns this off so that its tests can feed pointers by hand. Here the touches
    // have to come through Input.
    Ui->ReadsInput = true;
    engine::Input::Push(engine::InputEvent::TouchAt(3, TouchPhase::Began, {150, 150}));
    // Pushed events become this frame's touches here, so it must come between the push and the
    // dispatch. Press and release each get a frame of their own.
    engine::Input::BeginFrame();
    Ui->DispatchUi(Scene);
    engine::Input::Push(engine::InputEvent::TouchAt(3, TouchPhase::Ended, {150, 150}));
    engine::Input::BeginFrame();
    Ui->DispatchUi(Scene);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(engine::Input::TouchCount(), 1);  // the same release is still there for gameplay
    engine::Input::Reset();
}

// Does without the fixture, which adds the system before its canvas. Here the canvas and button
// are already active when the system arrives, so it has to find them by itself.
TEST(UiSystemSetup, FindsCanvasesBuiltBeforeTheSystemWasAdded) {
    engine::Scene scene;
    engine::Entity* root = scene.CreateEntity("Canvas");
    root->AddComponent<engine::Canvas>();
    engine::Entity* e = scene.CreateEntity("Play", root, false);
    e->AddComponent<engine::UiRect>()->Size = {1600, 900};
    int clicks = 0;
    AddButton(*e, &clicks);
    e->SetActive(true);
    auto* ui = scene.AddSystem<engine::UiSystem>();
    ui->ReadsInput = false;
    scene.Frame(1.0 / 60);
    EXPECT_TRUE(ui->Click("Play"));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(UiTestScene, AWorldSpaceCanvasStandsWhereTheCameraShowsItsPlace) {
    engine::Entity* text = Scene.CreateEntity("FloatingText", nullptr, false);
    auto* canvas = text->AddComponent<engine::Canvas>();
    canvas->WorldSpace = true;
    canvas->SortingOrder = 1;
    text->AddComponent<engine::UiRect>()->Size = {100, 40};
    int clicks = 0;
    AddButton(*text, &clicks);
    // World (5, 2) lands at pixel (800 + 50, 450 + 20) = (850, 470) under the camera set below.
    text->SetPosition({5, 2, 0});
    // With 10 pixels to a world unit, the scale of 0.1 makes one interface unit exactly one pixel,
    // so the 100 × 40 element is drawn at 100 × 40 pixels.
    text->SetLocalScale({0.1f, 0.1f, 1});  // one interface unit is a tenth of a world unit
    text->SetActive(true);

    RecordingDraw2D draw(1600, 900);
    Ui->DrawOverlay(draw);
    EXPECT_TRUE(draw.Calls.empty());  // no camera yet: nowhere to be seen

    // A camera that shows world (0, 0) in the middle at 10 pixels per world unit.
    Ui->SetWorldView([](engine::Vec2 w) { return engine::Vec2{800 + w.x * 10, 450 + w.y * 10}; });
    draw.Calls.clear();
    Ui->DrawOverlay(draw);
    ASSERT_EQ(draw.Calls.size(), 1u);
    const engine::PixelRect r = draw.Calls[0].Rect;
    EXPECT_NEAR(r.x, 850 - 50, 1e-3);
    // The element is centered on its place: 470 up from the bottom is row 430, and its top edge is
    // half its height above that, at row 410.
    EXPECT_NEAR(r.y, 900 - 470 - 20, 1e-3);
    EXPECT_NEAR(r.w, 100, 1e-3);
    EXPECT_NEAR(r.h, 40, 1e-3);

    Tap({880, 475});
    EXPECT_EQ(clicks, 1);
    // Now centered at pixel x 800 - 200 = 600 and covering 550 to 650, so the same tap misses.
    // Touches must follow the entity's current place and not the one it was last drawn at.
    text->SetPosition({-20, 2, 0});  // the camera left it behind
    Tap({880, 475});
    EXPECT_EQ(clicks, 1);
}

// A stand-in for the platform's input system: turns queued events into this frame's touches.
class InputFrameSystem : public engine::System {
public:
    // Without this, pushed events would stay queued, since the scene in the test below has no
    // platform behind it to start the input frame.
    void PollInput(engine::Scene&) override { engine::Input::BeginFrame(); }
};

// Records, during each frame's updates, how many clicks the UI had delivered by then.
class ClickWatcher : public engine::Component {
public:
    // Borrowed, and read without a check in Update, so it must be set before the first frame and
    // outlive the last one.
    const int* Clicks = nullptr;
    std::vector<int> Seen;
    void Update() override { Seen.push_back(*Clicks); }
};

TEST(UiFrameOrder, ClicksAreDeliveredBeforeTheFramesUpdates) {
    engine::Input::Reset();
    engine::Scene scene;
    scene.AddSystem<InputFrameSystem>();
    auto* ui = scene.AddSystem<engine::UiSystem>();
    ui->SetScreenSize(1600, 900);
    engine::Entity* root = scene.CreateEntity("Canvas");
    root->AddComponent<engine::Canvas>();
    engine::Entity* e = scene.CreateEntity("Play", root, false);
    e->AddComponent<engine::UiRect>()->Size = {1600, 900};
    int clicks = 0;
    AddButton(*e, &clicks);
    e->SetActive(true);
    auto* watcher = scene.CreateEntity("Watcher")->AddComponent<ClickWatcher>();
    watcher->Clicks = &clicks;

    engine::Input::Push(engine::InputEvent::TouchAt(0, engine::TouchPhase::Began, {800, 450}));
    scene.Frame(1.0 / 60);
    engine::Input::Push(engine::InputEvent::TouchAt(0, engine::TouchPhase::Ended, {800, 450}));
    scene.Frame(1.0 / 60);
    // One entry for each frame. If updates ran ahead of the UI, the release frame would still see
    // 0 and the list would be {0, 0}.
    EXPECT_EQ(watcher->Seen, (std::vector<int>{0, 1}));  // the release frame already sees it
    engine::Input::Reset();
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// Letters are as wide as they are high here: a 10-unit text in a 100-unit box fits 10 letters.
TEST_F(UiTestScene, WrappedTextBreaksAtSpacesIntoLinesThatFitStackedAroundTheMiddle) {
    auto* text = Element("Text", {0, 0}, {100, 200})->AddComponent<engine::UiText>();
    text->FontSize = 10;
    text->Wrap = true;
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // With 10 letters to a line, "Carry up to" has 11 and breaks before "to". A single word too
    // long for the box stays whole and runs over. Just the one space at the break is dropped, so
    // "two  spaces" keeps its other space at the end of the first line.
    const Case cases[] = {
        {"Carry up to 10 kunais.", {"Carry up", "to 10", "kunais."}},
        {"short", {"short"}},
        {"unbreakablewordslonger than", {"unbreakablewordslonger", "than"}},
        {"two  spaces", {"two ", "spaces"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        text->Text = c.text;
        RecordingDraw2D draw(1600, 900);
        Ui->DrawOverlay(draw);
        std::vector<std::string> lines;
        float top = 0, bottom = 0;
        for (const DrawCall& call : draw.Calls) {
            // Rows count downward and lines are recorded from the top one down, so the first call
            // gives the block's top and the last one its bottom.
            if (lines.empty()) top = call.Rect.y;
            lines.push_back(call.Text);
            bottom = call.Rect.y + call.Rect.h;
        }
        EXPECT_EQ(lines, c.lines);
        // The block sits in the middle of the 200-unit box (pixel rows 700..900).
        EXPECT_NEAR((top + bottom) * 0.5f, 800, 1e-3);
    }
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

TEST_F(UiTestScene, FitWidthShrinksAnElementOnlyWhereTheCanvasIsNarrowerThanIt) {
    engine::Entity* layout = Element("Layout", {0, 0}, {1600, 900});
    layout->AddComponent<engine::FitWidth>();
    engine::Entity* button = Element("Far Right", {1500, 0}, {100, 100}, layout);
    int clicks = 0;
    AddButton(*button, &clicks);
    struct Case {
        int width, height;
        float scale;
    };
    // 16:9 and wider fit as they are; a 9:16 canvas, matched by its shorter side, is 900 units
    // wide.
    for (const Case c : {Case{1600, 900, 1}, Case{2400, 900, 1}, Case{720, 1280, 900.0f / 1600}}) {
        SCOPED_TRACE(c.width);
        Ui->SetScreenSize(c.width, c.height);
        // The scale is brought up to date during a frame, so one has to run after each change of
        // screen size before it is read.
        Scene.Frame(1.0 / 60);
        EXPECT_NEAR(layout->LocalScale().x, c.scale, 1e-5);
        EXPECT_NEAR(layout->LocalScale().y, c.scale, 1e-5);
    }
    // The button at the far right is still on the narrow screen, and still takes a tap there.
    const float pixelsPerUnit = 1280.0f / 900;
    // Uses the narrow screen left by the loop's last case. The two factors together make 0.45
    // pixels per layout unit, the same as the 0.5625 scale times 720 / 900 = 0.8 pixels per canvas
    // unit. The tap is at about (697.5, 22.5), the middle of a button that covers x 675 to 720 on
    // a screen 720 wide.
    Tap(engine::Vec2{1550 * 506.25f / 1600, 50 * 506.25f / 1600} * pixelsPerUnit);
    EXPECT_EQ(clicks, 1);
}

// The canvas it fits is looked up again when the element is hung elsewhere: out from under
// every canvas it is at full size, back under one it fits that one.
TEST_F(UiTestScene, FitWidthFollowsTheElementToWhereverItHangs) {
    engine::Entity* layout = Element("Layout", {0, 0}, {1600, 900});
    layout->AddComponent<engine::FitWidth>();
    engine::Entity* canvasEntity = layout->Parent();
    ASSERT_NE(canvasEntity, nullptr);
    Ui->SetScreenSize(720, 1280);
    Scene.Frame(1.0 / 60);
    // Shows that the element did shrink first, so the 1 expected further down is a real return to
    // full size.
    EXPECT_NEAR(layout->LocalScale().x, 900.0f / 1600, 1e-5);
    engine::Entity* bare = Scene.CreateEntity("No canvas");
    // The screen stays narrow throughout; what changes is the parent. An element that held on to
    // its first canvas would keep the 0.5625 here.
    layout->SetParent(bare, false);
    Scene.Frame(1.0 / 60);
    EXPECT_NEAR(layout->LocalScale().x, 1, 1e-5);
    layout->SetParent(canvasEntity, false);
    Scene.Frame(1.0 / 60);
    EXPECT_NEAR(layout->LocalScale().x, 900.0f / 1600, 1e-5);
}

}  // namespace
}  // namespace uitest
