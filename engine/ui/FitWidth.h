#pragma once
// FitWidth: keeps an element laid out for the reference canvas whole on a narrow window. The
// canvas is always 900 units high, so a portrait phone leaves it only ~500 units wide; this
// shrinks the element (uniformly, everything under it and its touches alike) until its
// DesignWidth fits the canvas, and leaves it at full size wherever it fits already.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UiScreen.h"

namespace engine {

class Canvas;
class Entity;

class FitWidth : public Component {
public:
    /// The width the element needs at full size, in interface units.
    float DesignWidth = UiScreen::ReferenceWidth;

    /// The scale that fits DesignWidth into the canvas above (1 when it fits, or no canvas).
    float Factor() const;

    void Update() override;

private:
    /// The canvas above, looked up again only when the element was moved out from under it.
    const Canvas* CanvasAbove() const;

    mutable Handle<Canvas> canvas;
    mutable const Entity* canvasFoundUnder = nullptr;  // the parent it was found under
};

}  // namespace engine
