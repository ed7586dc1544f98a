#pragma once
// Canvas: marks the root of an interface tree. Everything under an active canvas is laid out
// on the 1600 × 900 unit canvas (see UiScreen), drawn after the world and offered the
// player's touches. Canvases with a higher SortingOrder are drawn later and touched first;
// equal orders keep their creation order. A canvas inside another canvas is an ordinary
// element of the outer one.
//
// A WorldSpace canvas stands in the world instead (a combo count over an enemy): its entity's
// world position, rotation and scale place it, one interface unit being one world unit times
// its scale, and its own UiRect (if any) gives its rectangle around that point. It follows the
// camera through the UI system's world view, and is drawn with the rest of the interface,
// after the world.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiScreen.h"

namespace engine {

class UiSystem;

class Canvas : public Component {
public:
    int SortingOrder = 0;
    bool WorldSpace = false;

    /// The canvas size in interface units (900 across the shorter side; the other follows the
    /// window).
    Vec2 Size() const { return size; }
    /// Whether no other canvas encloses this one.
    bool IsRootCanvas() const;
    /// Screen canvases: the whole canvas, lower-left corner at the origin. World canvases:
    /// their rectangle where the camera shows it.
    UiLayout RootLayout() const;

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    UiLayout WorldLayout() const;

    Vec2 size{UiScreen::ReferenceWidth, UiScreen::ReferenceHeight};
    const UiSystem* system = nullptr;  // the system it is registered with, for the world view
};

}  // namespace engine
