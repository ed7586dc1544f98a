/*
 * Makes interface pieces in two steps: a box entity with its rectangle, then text added to that
 * same entity, not to a child.
 */
#include "content/UiBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace content {

engine::Entity* UiBox(engine::Scene& scene, const char* name, engine::Entity* parent,
                      engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::Entity* e = scene.CreateEntity(name, parent, true);
    auto* rect = e->AddComponent<engine::UiRect>();
    rect->SetAnchor(anchor);
    rect->Size = size;
    rect->SetAnchoredPosition(position);
    return e;
}

engine::UiText* UiLabel(engine::Entity& box, const char* text, float size, engine::Color color) {
    auto* t = box.AddComponent<engine::UiText>();
    t->Text = text;
    t->FontSize = size;
    t->Color = color;
    // Left on, the text would be a touch target itself and could take a tap meant for a button
    // beneath.
    t->RaycastTarget = false;
    return t;
}

}  // namespace content
