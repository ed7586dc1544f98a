#pragma once
// UiRect: the rectangle of an interface element, placed relative to its parent's rectangle.
//
// The anchors are points of the parent's rectangle (0..1 on each axis). The element's pivot
// (0..1 of its own rectangle) sits at AnchoredPosition from the anchor point. When the two
// anchors differ, the element stretches with its parent and Size is added to the span
// between them; when they coincide (the usual case), Size is simply the element's size.
//
// The anchored position, rotation and scale are the entity's own local transform, in
// interface units: moving, turning or scaling a UI entity (a slide, a pop, a pulse, a
// rotating decoration) moves, turns or scales its rectangle and everything under it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Entity;

class UiRect : public Component {
public:
    // placement in the parent
    Vec2 AnchorMin{0.5f, 0.5f};
    Vec2 AnchorMax{0.5f, 0.5f};
    /// The element's size when the anchors coincide; otherwise added to the anchors' span.
    Vec2 Size{100, 100};
    Vec2 Pivot{0.5f, 0.5f};

    /// Puts both anchors on one point of the parent.
    void SetAnchor(Vec2 anchor) { AnchorMin = AnchorMax = anchor; }
    /// Stretches over the whole parent (anchors at its corners, no extra size).
    void StretchToParent();

    // the entity's transform, in interface units
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    /// Degrees, counter-clockwise.
    float Rotation() const;
    void SetRotation(float degrees);

    // layout
    /// Where this rectangle sits, given where its parent's sits.
    UiLayout LayoutIn(const UiLayout& parent) const;
    /// Where this rectangle is now, worked out from its canvas down.
    UiLayout Layout() const;
    /// Whether a point in canvas units lies on this rectangle.
    bool Contains(Vec2 canvasPoint) const { return Layout().Contains(canvasPoint); }

    /// The layout of any entity under a canvas: an entity without a UiRect shares its
    /// parent's rectangle, moved by its own transform.
    static UiLayout LayoutOf(const Entity& entity);
    static UiLayout ChildLayout(const Entity& child, const UiLayout& parent);
};

}  // namespace engine
