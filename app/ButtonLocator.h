#pragma once
// ButtonLocator: where on the screen a scripted click lands. It finds the active, interactable
// button (or toggle) whose entity is named NAME or, for the popups' pooled buttons, whose label
// reads NAME, the topmost first, and gives the pixel at its centre, so the script taps there as
// a finger would: whatever covers that point (a lesson's mask) sees the tap.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
struct UiScreen;
}  // namespace engine

namespace velmora {

class ButtonLocator {
public:
    ButtonLocator() = delete;

    /// The centre of the button in window pixels (origin bottom left), or nothing.
    static std::optional<engine::Vec2> Find(const engine::Scene& scene,
                                            const engine::UiScreen& screen,
                                            const std::string& name);
    /// The centres of every active, interactable button and toggle on the screen-space
    /// canvases, in window pixels.
    static void FindAll(const engine::Scene& scene, const engine::UiScreen& screen,
                        std::vector<engine::Vec2>& centres);
};

}  // namespace velmora
