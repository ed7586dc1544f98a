#pragma once
// Canvas: marks the root of an interface tree. Everything under an active canvas is laid out
// on the 1600 × 900 unit canvas (see UiScreen), drawn after the world and offered the
// player's touches. Canvases with a higher SortingOrder are drawn later and touched first;
// equal orders keep their creation order. A canvas inside another canvas is an ordinary
// element of the outer one.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiScreen.h"

namespace engine {

class UiSystem;

class Canvas : public Component {
public:
    int SortingOrder = 0;

    /// The canvas size in interface units (900 high; the width follows the window).
    Vec2 Size() const { return size; }
    /// Whether no other canvas encloses this one.
    bool IsRootCanvas() const;
    /// The whole canvas, lower-left corner at the origin.
    UiLayout RootLayout() const;

    // lifecycle
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class UiSystem;
    Vec2 size{UiScreen::ReferenceWidth, UiScreen::ReferenceHeight};
};

}  // namespace engine
