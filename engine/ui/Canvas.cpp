/*
 * Supplies the layout from which the elements under a canvas are placed, and registers the canvas
 * with the scene's UiSystem while it is enabled. A screen canvas pairs its stored size with an
 * identity map, while a world canvas builds its map from that system's world view.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace engine {

bool Canvas::IsRootCanvas() const {
    const Entity* parent = GetEntity().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

UiLayout Canvas::RootLayout() const {
    if (WorldSpace) return WorldLayout();
    UiLayout root;
    root.Size = size;
    return root;
}

UiLayout Canvas::WorldLayout() const {
    const Entity& e = GetEntity();
    UiLayout root;
    if (const UiRect* rect = e.GetComponent<UiRect>()) {
        root.Size = rect->Size;
        root.Min = {-rect->Pivot.x * rect->Size.x, -rect->Pivot.y * rect->Size.y};
    }
    Vec2 origin, unitX, unitY;
    const Vec2 world = e.Position().xy();
    const float turn = e.Rotation();
    const Vec3 scale = e.LossyScale();
    if (!system || !system->WorldToCanvas(world, origin) ||
        !system->WorldToCanvas(world + RotateDeg({scale.x, 0}, turn), unitX) ||
        !system->WorldToCanvas(world + RotateDeg({0, scale.y}, turn), unitY)) {
        // No camera to show it through: it is nowhere on screen.
        root.ToCanvas = {0, 0, 0, 0, 0, 0};
        return root;
    }
    // These differences are the columns of the map: with scale 2, no turn and 10 canvas units to a
    // world unit, x is {20, 0}.
    const Vec2 x = unitX - origin, y = unitY - origin;
    root.ToCanvas = {x.x, x.y, y.x, y.y, origin.x, origin.y};
    return root;
}

void Canvas::OnEnable() {
    if (UiSystem* ui = GetScene().GetSystem<UiSystem>()) ui->AddCanvas(this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = GetScene().GetSystem<UiSystem>()) ui->RemoveCanvas(this);
}

}  // namespace engine
