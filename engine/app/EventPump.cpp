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
    }
}

}  // namespace engine
