/*
 * Turns hand-built SDL events into input events and checks the result, without a window or a real
 * device. Translate returns one event or nothing, and also updates what the translator remembers:
 * which fingers are down and how large the window is. Feed passes the outcome on to Input, where
 * the focus test reads it at the next BeginFrame. Positions go in from the top left, as SDL counts
 * them, and come out in pixels from the bottom left.
 */
#include "engine/input/SdlInputTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace engine {
namespace {

// x and y are fractions of the window, 0 to 1 inside it, as SDL reports fingers. A finger is known
// by its device and number together, so tests can vary either.
SDL_Event FingerEvent(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// which tells the mouse that sent the event; SDL_TOUCH_MOUSEID there marks a press SDL made up
// from a finger.
SDL_Event ButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
}

SDL_Event KeyEvent(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

// For a size change, data1 and data2 carry the new width and height.
SDL_Event WindowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

class SdlInputTranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::Reset();
        // Off, so mouse events made from fingers are dropped unless a test turns this on. The flag
        // lives in Input and outlasts the test, hence the setting back in TearDown.
        Input::SetSimulateMouseWithTouches(false);
        translator.SetWindowSize(800, 600);
    }
    void TearDown() override {
        Input::Reset();
        Input::SetSimulateMouseWithTouches(true);
    }
    SdlInputTranslator translator;
};

TEST_F(SdlInputTranslatorTest, FingersBecomeSmallIdsInPixelsFromTheBottomLeft) {
    auto down = translator.Translate(FingerEvent(SDL_FINGERDOWN, 123456789, 0.25f, 0.25f));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->Type, InputEvent::Kind::Touch);
    EXPECT_EQ(down->FingerId, 0);
    EXPECT_EQ(down->Phase, TouchPhase::Began);
    // 0.25 * 800 = 200 across; y is turned over, (1 - 0.25) * 600 = 450.
    EXPECT_EQ(down->Position, (Vec2{200, 450}));

    auto second = translator.Translate(FingerEvent(SDL_FINGERDOWN, 42, 1, 1));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->FingerId, 1);
    EXPECT_EQ(second->Position, (Vec2{800, 0}));

    auto move = translator.Translate(FingerEvent(SDL_FINGERMOTION, 123456789, 0.5f, 0));
    ASSERT_TRUE(move);
    EXPECT_EQ(move->FingerId, 0);
    EXPECT_EQ(move->Phase, TouchPhase::Moved);
    EXPECT_EQ(move->Position, (Vec2{400, 600}));

    auto up = translator.Translate(FingerEvent(SDL_FINGERUP, 123456789, 0.5f, 0));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->Phase, TouchPhase::Ended);
    // The lifted finger's small id is free for the next finger.
    auto next = translator.Translate(FingerEvent(SDL_FINGERDOWN, 99, 0, 0));
    ASSERT_TRUE(next);
    // Finger 42 still holds 1, so the new finger takes the freed 0 rather than the next number in
    // line.
    EXPECT_EQ(next->FingerId, 0);
}

TEST_F(SdlInputTranslatorTest, StrayAndDuplicateFingerReportsAreHandledSoftly) {
    // Lift and motion of a finger never seen going down: nothing.
    EXPECT_FALSE(translator.Translate(FingerEvent(SDL_FINGERUP, 5, 0, 0)));
    EXPECT_FALSE(translator.Translate(FingerEvent(SDL_FINGERMOTION, 5, 0, 0)));
    // The same finger reported down twice keeps its id (the input cancels the old touch).
    auto a = translator.Translate(FingerEvent(SDL_FINGERDOWN, 5, 0, 0));
    auto b = translator.Translate(FingerEvent(SDL_FINGERDOWN, 5, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->FingerId, b->FingerId);
    // Same finger number on another device is another finger.
    auto other = translator.Translate(FingerEvent(SDL_FINGERDOWN, 5, 0, 0, 8));
    ASSERT_TRUE(other);
    EXPECT_NE(other->FingerId, a->FingerId);
    // Outside the window and even not-a-number positions come through as numbers.
    auto off = translator.Translate(FingerEvent(SDL_FINGERMOTION, 5, -0.5f, NAN));
    ASSERT_TRUE(off);
    // -0.5 * 800 = -400 is kept as it is, and the NaN counts as 0, the top edge, which is 600 from
    // the bottom.
    EXPECT_EQ(off->Position, (Vec2{-400, 600}));
}

TEST_F(SdlInputTranslatorTest, FingersBeyondTheTableAreDroppedUntilOneLifts) {
    for (int i = 0; i < SdlInputTranslator::MaxFingers; ++i)
        ASSERT_TRUE(translator.Translate(FingerEvent(SDL_FINGERDOWN, 1000 + i, 0, 0)));
    // The table is full, so this finger gets no id, and its later lift has nothing to match.
    EXPECT_FALSE(translator.Translate(FingerEvent(SDL_FINGERDOWN, 5000, 0, 0)));
    EXPECT_FALSE(translator.Translate(FingerEvent(SDL_FINGERUP, 5000, 0, 0)));
    ASSERT_TRUE(translator.Translate(FingerEvent(SDL_FINGERUP, 1003, 0, 0)));
    auto again = translator.Translate(FingerEvent(SDL_FINGERDOWN, 5000, 0, 0));
    ASSERT_TRUE(again);
    // Fingers took ids in order, so 1003 held 3 and leaves exactly that place for 5000.
    EXPECT_EQ(again->FingerId, 3);
}

TEST_F(SdlInputTranslatorTest, MouseIsInPixelsFromTheBottomLeftScaledForDenseScreens) {
    translator.SetWindowSize(800, 600, 2);
    auto down = translator.Translate(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->Type, InputEvent::Kind::MouseDown);
    EXPECT_EQ(down->Button, 0);
    // Window units become pixels by the factor 2, with y turned over: 10 * 2 = 20 and (600 - 20) *
    // 2 = 1160.
    EXPECT_EQ(down->Position, (Vec2{20, 1160}));
    auto right = translator.Translate(ButtonEvent(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 600));
    ASSERT_TRUE(right);
    EXPECT_EQ(right->Type, InputEvent::Kind::MouseUp);
    // SDL numbers the left button 1 and the right one 3, while the input calls them 0 and 1, so a
    // plain offset would not do.
    EXPECT_EQ(right->Button, 1);
    EXPECT_EQ(right->Position, (Vec2{0, 0}));
    EXPECT_FALSE(translator.Translate(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 0, 0)));

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 400;
    motion.motion.y = 300;
    auto move = translator.Translate(motion);
    ASSERT_TRUE(move);
    EXPECT_EQ(move->Type, InputEvent::Kind::MouseMove);
    EXPECT_EQ(move->Position, (Vec2{800, 600}));
}

TEST_F(SdlInputTranslatorTest, FingersAreNotReportedTwiceThroughTheMouse) {
    SDL_Event fromFinger =
        ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, SDL_TOUCH_MOUSEID);
    EXPECT_FALSE(translator.Translate(fromFinger));
    Input::SetSimulateMouseWithTouches(true);
    auto simulated = translator.Translate(fromFinger);
    ASSERT_TRUE(simulated);
    // The mark lets Input count the button without making a second touch of it.
    EXPECT_TRUE(simulated->FromTouch);
    // SDL's own mouse-as-finger reports are dropped: the input makes the mouse a finger itself.
    EXPECT_FALSE(translator.Translate(FingerEvent(SDL_FINGERDOWN, 0, 0, 0, SDL_MOUSE_TOUCHID)));
}

TEST_F(SdlInputTranslatorTest, KeysByNameWithoutAutoRepeat) {
    struct Case {
        SDL_Keycode sym;
        KeyCode key;
    };
    // The Android back button arrives as SDLK_AC_BACK and shares Escape, so code that handles
    // Escape handles both.
    const Case cases[] = {{SDLK_LEFT, KeyCode::Left},     {SDLK_RIGHT, KeyCode::Right},
                          {SDLK_UP, KeyCode::Up},         {SDLK_DOWN, KeyCode::Down},
                          {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
                          {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},
                          {SDLK_0, KeyCode::Digit0},      {SDLK_9, KeyCode::Digit9}};
    for (const Case& c : cases) {
        auto e = translator.Translate(KeyEvent(SDL_KEYDOWN, c.sym));
        ASSERT_TRUE(e) << c.sym;
        EXPECT_EQ(e->Type, InputEvent::Kind::KeyDown);
        EXPECT_EQ(e->Key, c.key) << c.sym;
    }
    auto up = translator.Translate(KeyEvent(SDL_KEYUP, SDLK_UP));
    ASSERT_TRUE(up);
    EXPECT_EQ(up->Type, InputEvent::Kind::KeyUp);
    // An auto-repeat yields nothing, and neither does a key the translator does not map.
    EXPECT_FALSE(translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_UP, 1)));
    EXPECT_FALSE(translator.Translate(KeyEvent(SDL_KEYDOWN, SDLK_F13)));
}

TEST_F(SdlInputTranslatorTest, LosingFocusLetsGoOfEverythingThroughTheInput) {
    translator.Feed(FingerEvent(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    translator.Feed(ButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1));
    Input::BeginFrame();
    // One touch is the finger and the other the mouse, which plays as a finger while its left
    // button is down.
    ASSERT_EQ(Input::TouchCount(), 2);
    translator.Feed(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Input::BeginFrame();
    for (const Touch& t : Input::Touches()) EXPECT_EQ(t.Phase, TouchPhase::Canceled);
    Input::BeginFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
    // The finger's lift that arrives later belongs to nobody now.
    EXPECT_FALSE(translator.Translate(FingerEvent(SDL_FINGERUP, 77, 0.5f, 0.5f)));
}

TEST_F(SdlInputTranslatorTest, ResizedWindowRescalesFingers) {
    // Nothing is returned, but the new size is remembered: the finger at the middle then lands at
    // 0.5 * 1000 = 500 and 0.5 * 500 = 250.
    EXPECT_FALSE(translator.Translate(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 500)));
    auto down = translator.Translate(FingerEvent(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    ASSERT_TRUE(down);
    EXPECT_EQ(down->Position, (Vec2{500, 250}));
    // A nonsense size keeps the translator usable.
    translator.SetWindowSize(0, -3, NAN);
    // Finger 1 is still down, so its motion must still be translated; where it lands is left open.
    EXPECT_TRUE(translator.Translate(FingerEvent(SDL_FINGERMOTION, 1, 0.5f, 0.5f)));
}

}  // namespace
}  // namespace engine
