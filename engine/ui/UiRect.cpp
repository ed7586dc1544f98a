/*
 * Finds where an interface element sits by climbing from its entity to the root canvas and
 * composing one placement per level on the way back down. LayoutOf does the climbing and passes
 * each parent's layout to ChildLayout, which uses LayoutIn when the child has a UiRect. Nothing is
 * cached, so a changed anchor or local transform shows in the next layout asked for.
 */
#include "engine/ui/UiRect.h"

#include "engine/core/Entity.h"
#include "engine/ui/Canvas.h"

namespace engine {

void UiRect::StretchToParent() {
    AnchorMin = {0, 0};
    AnchorMax = {1, 1};
    Size = {0, 0};
    SetAnchoredPosition({0, 0});
}

Vec2 UiRect::AnchoredPosition() const {
    return GetEntity().LocalPosition().xy();
}

void UiRect::SetAnchoredPosition(Vec2 position) {
    // Depth is carried over, since only x and y belong to the anchored position.
    const Vec3 old = GetEntity().LocalPosition();
    GetEntity().SetLocalPosition({position.x, position.y, old.z});
}

float UiRect::Rotation() const {
    return GetEntity().LocalRotation();
}

void UiRect::SetRotation(float degrees) {
    GetEntity().SetLocalRotation(degrees);
}

UiLayout UiRect::LayoutIn(const UiLayout& parent) const {
    // With x anchors 0 and 1, a parent 1600 wide and Size.x -40, the span is 1600 and the element
    // 1560 wide.
    const Vec2 span{(AnchorMax.x - AnchorMin.x) * parent.Size.x,
                    (AnchorMax.y - AnchorMin.y) * parent.Size.y};
    const Vec2 size = span + Size;
    // The anchored position is measured from the anchors' point that the pivot would take.
    const Vec2 anchorPoint{parent.Min.x + (AnchorMin.x * parent.Size.x) + span.x * Pivot.x,
                           parent.Min.y + (AnchorMin.y * parent.Size.y) + span.y * Pivot.y};
    const Entity& e = GetEntity();
    const Vec3 scale = e.LocalScale();
    UiLayout out;
    out.ToCanvas = parent.ToCanvas * UiMatrix::Placement(anchorPoint + AnchoredPosition(),
                                                         e.LocalRotation(), {scale.x, scale.y});
    out.Size = size;
    // The pivot becomes the frame's origin, so the rotation and scale in ToCanvas act around it.
    out.Min = {-Pivot.x * size.x, -Pivot.y * size.y};
    return out;
}

UiLayout UiRect::Layout() const {
    return LayoutOf(GetEntity());
}

UiLayout UiRect::ChildLayout(const Entity& child, const UiLayout& parent) {
    if (const UiRect* rect = child.GetComponent<UiRect>()) return rect->LayoutIn(parent);
    const Vec3 scale = child.LocalScale();
    UiLayout out = parent;
    out.ToCanvas = parent.ToCanvas * UiMatrix::Placement(child.LocalPosition().xy(),
                                                         child.LocalRotation(), {scale.x, scale.y});
    return out;
}

UiLayout UiRect::LayoutOf(const Entity& entity) {
    // A nested canvas is not a root, so it falls through and is placed like any other element.
    if (const Canvas* canvas = entity.GetComponent<Canvas>(); canvas && canvas->IsRootCanvas())
        return canvas->RootLayout();
    if (!entity.Parent()) return ChildLayout(entity, UiLayout{});
    return ChildLayout(entity, LayoutOf(*entity.Parent()));
}

}  // namespace engine
