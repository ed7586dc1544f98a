#pragma once
// MainMenu: slides the menu pages and the camera between the start menu and the skill menu one
// screen above it: the pages move 900 interface units down while the camera rises 35 world
// units, and back again. A slide cannot be interrupted or turned round before it ends.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class UiRect;
}

class MainMenu : public engine::Component {
public:
    /// How far the pages and the camera travel in one slide.
    static constexpr float PageDistance = 900;
    static constexpr float CameraDistance = 35;

    /// The element holding the menu pages, moved by its anchored position.
    engine::Handle<engine::UiRect> Container;
    /// Seconds of game time one slide lasts.
    float Duration = 1;
    /// Exponent of the slide's progress curve: above 1 starts slowly and ends fast.
    float Quotation = 1;

    void SwitchToSkillMenu();
    void SwitchToStartMenu();

    bool Moving() const { return moving; }
    /// The skill menu is the page in view, or the one a slide is bringing in.
    bool AtSkillMenu() const { return atSkillMenu; }

    void Update() override;

private:
    bool BeginSlide(engine::Vec3 direction);

    bool moving = false;
    bool atSkillMenu = false;
    float startingTime = 0;
    engine::Vec3 containerPos;
    engine::Vec3 cameraPos;
    engine::Vec3 offset;
};
