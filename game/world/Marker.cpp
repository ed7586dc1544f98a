/*
 * Spawns a text label from its template at z 0 and writes the message into the child text that
 * Awake found, if any.
 */
#include "game/world/Marker.h"

#include "engine/core/Entity.h"
#include "engine/ui/UiText.h"

void Marker::Awake() {
    text = GetEntity().GetComponentInChildren<engine::UiText>(true);
}

Marker* Marker::Create(engine::Vec2 pos, const std::string& message) {
    Marker* marker = BaseResource<Marker>::Create();
    if (!marker) return nullptr;
    marker->GetEntity().SetPosition({pos.x, pos.y, 0});
    if (marker->text) marker->text->Text = message;
    return marker;
}
