#pragma once
// Turns SDL's input events into the engine's raw input events: mouse and fingers in window
// pixels with the origin at the bottom left (SDL's is at the top left), and the named keys.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/input/InputEvent.h"

union SDL_Event;

namespace engine {

class SdlInputTranslator {
public:
    /// Fingers followed at once; further fingers are ignored until one lifts.
    static constexpr int MaxFingers = 32;

    /// The window's size in SDL's mouse coordinates and the screen pixels per such unit
    /// (above 1 on high-density screens). Fingers are reported as fractions of the window.
    void SetWindowSize(int width, int height, float pixelsPerPoint = 1);

    /// The raw event for one SDL event, or nothing when it is not input the game reads.
    std::optional<InputEvent> Translate(const SDL_Event& event);
    /// Translates the event and queues the result for the next frame.
    void Feed(const SDL_Event& event);

private:
    struct FingerSlot {
        std::int64_t touchId = 0;
        std::int64_t fingerId = 0;
        bool used = false;
    };

    std::optional<InputEvent> FromFinger(const SDL_Event& event);
    std::optional<InputEvent> FromMouse(const SDL_Event& event);
    std::optional<InputEvent> FromKey(const SDL_Event& event) const;
    std::optional<InputEvent> FromWindow(const SDL_Event& event);
    int SlotOf(std::int64_t touchId, std::int64_t fingerId) const;
    int FreeSlot() const;
    Vec2 MousePixels(int x, int y) const;

    int windowWidth = 1;
    int windowHeight = 1;
    float pixelsPerPoint = 1;
    // SDL finger ids are large and arbitrary; the game sees small ones, 0 for the first finger.
    std::array<FingerSlot, MaxFingers> fingers{};
};

}  // namespace engine
