#pragma once
// UiSystem: lays out, draws and touches the interface.
//
// Frame order: in phase 2 (DispatchUi), before physics and before any component's update, it
// reads this frame's touches from engine::Input and dispatches them. A finger that goes down
// presses the topmost interactable control under it; lifting it over the same control is a
// click, and the click listeners run right there, in phase 2. A finger that travels
// DragThreshold units from where it went down over a paged scroll view drags the view
// instead, and that press no longer clicks. The touches are not consumed: gameplay input
// reads the same touches in its own updates, as on the usual phone platforms.
//
// Drawing (DrawOverlay, after the world in phase 7): every active canvas in SortingOrder,
// each element before its children and children in their order, so later siblings cover
// earlier ones; masks clip, panel-group alphas multiply.
//
// "Topmost" means drawn last: the topmost graphic under the finger whose RaycastTarget is
// set takes the touch, and the press goes to the nearest button or toggle at or above it.
// A graphic covering a button therefore shields it, as a modal popup's backdrop should.
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/System.h"
#include "engine/input/Touch.h"
#include "engine/render/Overlay.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiScreen.h"

namespace engine {

class Canvas;
class Draw2D;
class Entity;
class PagedScrollView;
class Selectable;
class Sprite;

class UiSystem : public System, public Overlay {
public:
    /// Canvas units a finger travels before a press over a scroll view becomes a drag.
    static constexpr float DragThreshold = 10;
    /// The pointer Click() presses with; no device reports it.
    static constexpr int ClickPointerId = INT_MIN;

    UiSystem();

    // the screen
    /// The window size in pixels; drawing also reads it from the surface.
    void SetScreenSize(int widthPixels, int heightPixels);
    const UiScreen& Screen() const { return screen; }
    /// A white sprite for plain-colour images (lets them turn and fill); may stay null.
    void SetBlankSprite(const Sprite* sprite) { blank = sprite; }
    /// How the main camera shows a world point, in pixels from the bottom left; world-space
    /// canvases are placed through it. Without one they are not shown.
    void SetWorldView(std::function<Vec2(Vec2 world)> worldToPixels) {
        worldView = std::move(worldToPixels);
    }
    /// A world point in canvas units; false without a world view.
    bool WorldToCanvas(Vec2 world, Vec2& canvasPoint) const;
    /// Whether DispatchUi reads engine::Input (tests that feed pointers by hand switch it off).
    bool ReadsInput = true;

    // frame phases
    void DispatchUi(Scene& scene) override;
    void DrawOverlay(Draw2D& draw) override;

    // pointers
    /// One pointer report, in window pixels with the origin at the bottom left.
    void HandlePointer(int pointerId, TouchPhase phase, Vec2 pixelsBottomLeft);
    /// The entity of the topmost graphic that takes touches at this point, or null.
    Entity* Raycast(Vec2 pixelsBottomLeft) const;
    /// Presses and releases the active, interactable button (or toggle) whose entity has this
    /// name, at a point of it that the player can reach; false when there is none.
    bool Click(const std::string& name);

    // canvases (canvases register themselves while active)
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);

private:
    struct Press {
        int Id = 0;
        Handle<Selectable> Pressed;
        Handle<PagedScrollView> Scroll;
        Vec2 Start;  // canvas units
        Vec2 Last;
        bool Dragging = false;
    };

    void Began(int pointerId, Vec2 canvasPoint);
    void Moved(Press& press, Vec2 canvasPoint);
    void Released(Press press, Vec2 canvasPoint, bool canceled);
    Press* FindPress(int pointerId);

    Entity* RaycastCanvas(Vec2 canvasPoint) const;
    Entity* HitIn(const Entity& entity, const UiLayout& layout, Vec2 canvasPoint) const;
    static Selectable* PressTarget(Entity* hit);
    static PagedScrollView* DragTarget(Entity* hit);
    bool ClickAt(Selectable& control);
    bool ClickIn(const Entity& entity, const std::string& name);

    void DrawIn(Draw2D& draw, const Entity& entity, const UiLayout& layout, float alpha);
    void SortCanvases() const;
    void ApplyScreenToCanvases();
    void FindCanvases(Scene& scene);

    UiScreen screen;
    const Sprite* blank = nullptr;
    std::function<Vec2(Vec2)> worldView;
    mutable std::vector<Handle<Canvas>> canvases;  // bottom first once sorted
    std::vector<Press> presses;
    bool scanned = false;
};

}  // namespace engine
