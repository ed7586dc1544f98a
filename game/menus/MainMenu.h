#pragma once
// MainMenu: slides the menu pages and the camera between the start menu and the skill menu one
// screen above it: the pages move one canvas height down (900 interface units on a landscape
// window, more on one held upright) while the camera rises 35 world units, and back again. A
// slide cannot be interrupted or turned round before it ends. The skill page is kept exactly one
// canvas height up, so a tall window never shows it peeking in above the start menu.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class UiRect;
}

class MainMenu : public engine::Component {
public:
    /// How far the pages travel in one slide on a landscape window (the canvas's height there);
    /// a taller canvas slides by its own height.
    static constexpr float PageDistance = 900;
    static constexpr float CameraDistance = 35;

    /// The element holding the menu pages, moved by its anchored position.
    engine::Handle<engine::UiRect> Container;
    /// The skill menu's page, under Container, kept one slide above the start page.
    engine::Handle<engine::UiRect> SkillPage;
    /// Seconds of game time one slide lasts.
    float Duration = 1;
    /// Exponent of the slide's progress curve: above 1 starts slowly and ends fast.
    float Quotation = 1;

    void SwitchToSkillMenu();
    void SwitchToStartMenu();

    bool Moving() const { return moving; }
    /// The skill menu is the page in view, or the one a slide is bringing in.
    bool AtSkillMenu() const { return atSkillMenu; }
    /// How far one slide moves the pages now: the canvas's height, at least PageDistance.
    float PageRise() const;

    void Update() override;

private:
    bool BeginSlide(engine::Vec3 direction);
    /// Moves the camera for this frame of the slide; returns how far up the pages stand (0 the
    /// start page in view, 1 the skill page).
    float SlideStep();
    /// Places the pages for the canvas's height now, so a turned window keeps them a screen apart.
    void PlacePages(float raised, float rise);

    bool moving = false;
    bool atSkillMenu = false;
    float startingTime = 0;
    engine::Vec3 cameraPos;
    engine::Vec3 offset;
};
