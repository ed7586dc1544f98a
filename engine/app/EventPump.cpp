#include "engine/app/EventPump.h"

#include <SDL.h>

#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

namespace engine {

void EventPump::SyncWindowSize() {
    // The window is made without high-density scaling, so its points are the screen's pixels.
    const int w = Screen::Width(), h = Screen::Height();
    if (w == knownWidth && h == knownHeight) return;
    knownWidth = w;
    knownHeight = h;
    translator.SetWindowSize(w, h, 1);
}

void EventPump::Poll() {
    SyncWindowSize();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) Application::Quit();
        translator.Feed(event);
        if (Hides(event)) {
            // A window put away has lost its player as surely as one that lost the focus
            // (a desktop may minimise without taking the focus first): the play pauses.
            SDL_Event lost = event;
            lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            translator.Feed(lost);
        }
    }
}

bool EventPump::Hides(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                                             event.window.event == SDL_WINDOWEVENT_HIDDEN);
}

}  // namespace engine
