/*
 * Turns a name or label into the window pixel at the centre of a matching control, or gathers the
 * pixels of the usable controls all together. Both entry points take the canvases in the same
 * top-first order and walk each one's entity tree, then convert layout centres to pixels. Nothing
 * is kept between calls, so a result holds only for the layout at that moment.
 */
#include "app/ButtonLocator.h"

#include <algorithm>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiText.h"

namespace velmora {
namespace {

engine::Selectable* UsableControl(const engine::Entity& e) {
    for (std::size_t i = 0; i < e.ComponentCount(); ++i) {
        auto* control = dynamic_cast<engine::Selectable*>(e.ComponentAt(i));
        // A control that is not interactable is passed over rather than ending the search, so a
        // later one on the same entity can still count.
        if (control && control->IsInteractable()) return control;
    }
    return nullptr;
}

/// The control's label: the first text on it or under it.
bool LabelReads(const engine::Entity& e, const std::string& name) {
    const auto* text = e.GetComponentInChildren<engine::UiText>();
    return text && text->Text == name;
}

/// Depth first, later siblings first: they are drawn over the earlier ones.
const engine::Entity* FindIn(const engine::Entity& e, const std::string& name) {
    const auto& children = e.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->ActiveInHierarchy())
            if (const engine::Entity* found = FindIn(**it, name)) return found;
    // Reached only when no active child matched, so a control nested inside another wins over its
    // parent.
    if (!UsableControl(e)) return nullptr;
    return e.Name() == name || LabelReads(e, name) ? &e : nullptr;
}

void CollectUsable(const engine::Entity& e, std::vector<const engine::Entity*>& out) {
    for (const engine::Entity* child : e.Children())
        if (child->ActiveInHierarchy()) CollectUsable(*child, out);
    if (UsableControl(e)) out.push_back(&e);
}

/// The active screen-space canvases, the one touched first (drawn last) first; of equal
/// orders, the one made later.
std::vector<const engine::Canvas*> CanvasesTopFirst(const engine::Scene& scene) {
    std::vector<const engine::Canvas*> canvases;
    for (engine::Entity* root : scene.Roots()) {
        // The tree walks test only children for being active, so the root has to be tested here.
        if (!root->ActiveInHierarchy()) continue;
        const auto* canvas = root->GetComponent<engine::Canvas>();
        if (canvas && canvas->IsActiveAndEnabled() && !canvas->WorldSpace) canvases.push_back(canvas);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const engine::Canvas* a, const engine::Canvas* b) {
                         return a->SortingOrder < b->SortingOrder;
                     });
    // Reversing after a stable ascending sort also flips ties: orders A 0, B 5, C 5 become C, B,
    // A, where a stable descending sort would give B, C, A.
    std::reverse(canvases.begin(), canvases.end());
    return canvases;
}

}  // namespace

// Appends to centres without clearing it. Within a canvas, earlier siblings come first, unlike in
// Find.
void ButtonLocator::FindAll(const engine::Scene& scene, const engine::UiScreen& screen,
                            std::vector<engine::Vec2>& centres) {
    std::vector<const engine::Entity*> controls;
    for (const engine::Canvas* canvas : CanvasesTopFirst(scene))
        CollectUsable(canvas->GetEntity(), controls);
    for (const engine::Entity* e : controls)
        centres.push_back(screen.CanvasToPixels(engine::UiRect::LayoutOf(*e).Center()));
}

std::optional<engine::Vec2> ButtonLocator::Find(const engine::Scene& scene,
                                                const engine::UiScreen& screen,
                                                const std::string& name) {
    const std::vector<const engine::Canvas*> canvases = CanvasesTopFirst(scene);
    for (auto it = canvases.begin(); it != canvases.end(); ++it)
        if (const engine::Entity* found = FindIn((*it)->GetEntity(), name))
            return screen.CanvasToPixels(engine::UiRect::LayoutOf(*found).Center());
    return std::nullopt;
}

}  // namespace velmora
