#pragma once
// MouseScheme: gives the mouse to one recogniser only, so a press is never read twice. With
// "ClickDash" on, the mouse is a finger of the touch gestures and press-and-release says
// nothing to the hero; with it off, the touch gestures leave the mouse alone and the hero
// answers press-and-release: a hold dashes, a click throws, flicks up and down (or the up and
// down arrow keys) call the tornado and the dive, and the left and right arrow keys dodge.
// The choice is made when a run starts and again whenever the preference changes.
#include <vector>

#include "engine/core/Event.h"
#include "game/core/MonoSingleton.h"

class MouseScheme : public MonoSingleton<MouseScheme> {
public:
    MouseScheme();

    /// Press-and-release is steering the hero now.
    bool PressAndRelease() const { return !bindings.empty(); }

    void Start() override;
    void OnDestroy() override;

private:
    /// Binds the scheme the preference asks for, if the player steers now.
    void Choose();
    void Bind();
    void Unbind();

    bool steering = false;  // a run is on and the player's input reaches the hero
    std::vector<engine::Subscription> bindings;
    std::vector<engine::Subscription> subscriptions;
};
