// A window put away (minimised or hidden) has lost its player as surely as one that lost the
// focus: the game hears the focus lost, so a play pauses, and nothing else of it is taken as a
// touch.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/app/EventPump.h"
#include "engine/input/Input.h"

namespace {

class EventPumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::Input::Reset();
    }
    void TearDown() override {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        engine::Input::Reset();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    /// Sends a window event through the pump and starts a frame with it.
    bool FocusLostAfter(SDL_WindowEventID what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = what;
        SDL_PushEvent(&event);
        pump.Poll();
        engine::Input::BeginFrame();
        return engine::Input::FocusLost();
    }
    engine::EventPump pump;
};

TEST_F(EventPumpTest, AWindowPutAwayCountsAsTheFocusLost) {
    const struct {
        SDL_WindowEventID what;
        bool lost;
    } cases[] = {{SDL_WINDOWEVENT_MINIMIZED, true},
                 {SDL_WINDOWEVENT_HIDDEN, true},
                 {SDL_WINDOWEVENT_FOCUS_LOST, true},
                 {SDL_WINDOWEVENT_RESTORED, false},
                 {SDL_WINDOWEVENT_EXPOSED, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(FocusLostAfter(c.what), c.lost) << "window event " << c.what;
        engine::Input::BeginFrame();  // the next frame hears nothing more of it
        EXPECT_FALSE(engine::Input::FocusLost()) << "window event " << c.what;
    }
}

}  // namespace
