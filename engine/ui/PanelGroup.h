#pragma once
// PanelGroup: one switch for a whole panel. Its Alpha multiplies the alpha of everything
// drawn under it (nested groups multiply too); Interactable false makes every control under it
// ignore the player; BlocksRaycasts false lets touches pass through the whole panel.
// A panel whose alpha comes to 0 is neither drawn nor touched: an invisible screen left in
// place (a faded-out loading cover) never swallows the player's taps.
#include "engine/core/Component.h"

namespace engine {

class Entity;

class PanelGroup : public Component {
public:
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;

    /// Whether every enabled panel group at or above the entity lets controls work.
    static bool AllowsInteraction(const Entity& entity);
    /// The product of the alphas of the enabled panel groups at or above the entity.
    static float AlphaAt(const Entity& entity);
};

}  // namespace engine
