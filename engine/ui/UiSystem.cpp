/*
 * Keeps the list of canvases, steers touches to their controls and draws them. A touch goes from
 * pixels to canvas units, a ray cast finds the topmost graphic there, and a climb from its entity
 * picks the control and scroll view that the press record holds until release. Drawing and hit
 * testing walk the same sorted canvases and entity trees in opposite orders, so what is seen on
 * top is what is touched. Both need the screen size, which drawing refreshes from its surface.
 * Scripted clicks take the same pointer path as fingers.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Draw2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

namespace engine {

namespace {

// A disabled group counts as none, so drawing ignores its alpha and hit testing ignores its
// ray-cast setting.
const PanelGroup* EnabledGroup(const Entity& entity) {
    const PanelGroup* group = entity.GetComponent<PanelGroup>();
    return group && group->Enabled() ? group : nullptr;
}

bool Masks(const Entity& entity) {
    const Mask* mask = entity.GetComponent<Mask>();
    return mask && mask->Enabled();
}

// One enabled graphic with RaycastTarget set is enough. A control without such a graphic is not
// hit itself, but a hit on a child's graphic can still climb to it.
bool TakesTouches(const Entity& entity) {
    for (std::size_t i = 0; i < entity.ComponentCount(); ++i) {
        const auto* graphic = dynamic_cast<const UiGraphic*>(entity.ComponentAt(i));
        if (graphic && graphic->Enabled() && graphic->RaycastTarget) return true;
    }
    return false;
}

}  // namespace

UiSystem::UiSystem() {
    canvases.reserve(16);
    // The extra place is for the scripted pointer, which can press while every finger is down.
    presses.reserve(Input::MaxTouches + 1);
}

// the screen

void UiSystem::SetScreenSize(int widthPixels, int heightPixels) {
    screen = UiScreen::Of(static_cast<float>(widthPixels), static_cast<float>(heightPixels));
    ApplyScreenToCanvases();
}

void UiSystem::ApplyScreenToCanvases() {
    for (auto& c : canvases)
        if (Canvas* canvas = c.Get()) canvas->size = screen.CanvasSize();
}

// Goes by way of window pixels, which the screen then turns into canvas units. On false,
// canvasPoint is left as it was.
bool UiSystem::WorldToCanvas(Vec2 world, Vec2& canvasPoint) const {
    if (!worldView) return false;
    canvasPoint = screen.PixelsToCanvas(worldView(world));
    return true;
}

// canvases

void UiSystem::AddCanvas(Canvas* canvas) {
    if (!canvas) return;
    // A canvas can arrive both by registering itself and through FindCanvases; a second entry
    // would draw it twice.
    for (auto& c : canvases)
        if (c.Get() == canvas) return;
    // ApplyScreenToCanvases reaches only canvases already listed, so a newcomer is given the
    // current size here.
    canvas->size = screen.CanvasSize();
    canvas->system = this;
    canvases.emplace_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase_if(canvases, [canvas](const Handle<Canvas>& c) { return !c || c.Get() == canvas; });
}

// Dead handles go first because the comparison dereferences every handle. Ties in SortingOrder
// fall back to InstanceId, as std::sort promises no order for equals and canvases could swap
// places. Orders 1, 0, 1 with ids 7, 9, 3 end up as ids 9, 3, 7.
void UiSystem::SortCanvases() const {
    std::erase_if(canvases, [](const Handle<Canvas>& c) { return !c; });
    std::sort(canvases.begin(), canvases.end(),
              [](const Handle<Canvas>& a, const Handle<Canvas>& b) {
                  if (a->SortingOrder != b->SortingOrder) return a->SortingOrder < b->SortingOrder;
                  return a->InstanceId() < b->InstanceId();
              });
}

void UiSystem::FindCanvases(Scene& scene) {
    // Canvases that woke before this system was added to the scene did not find it.
    std::vector<Canvas*> found;
    for (Entity* root : scene.Roots()) root->GetComponentsInChildren(found);
    for (Canvas* canvas : found)
        if (canvas->IsActiveAndEnabled()) AddCanvas(canvas);
    // The tree is searched once; canvases that appear later must come through AddCanvas.
    scanned = true;
}

// frame phases

void UiSystem::DispatchUi(Scene& scene) {
    // This comes before the ReadsInput test, so canvases are found for drawing even when pointers
    // are fed by hand.
    if (!scanned) FindCanvases(scene);
    if (!ReadsInput) return;
    for (const Touch& touch : Input::Touches())
        HandlePointer(touch.FingerId, touch.Phase, touch.Position);
}

void UiSystem::DrawOverlay(Draw2D& draw) {
    // A surface without area keeps the last size. A changed size must reach the canvases before
    // their layouts are read below.
    if (draw.Width() > 0 && draw.Height() > 0 &&
        (draw.Width() != screen.WidthPixels || draw.Height() != screen.HeightPixels))
        SetScreenSize(draw.Width(), draw.Height());
    SortCanvases();
    for (const auto& c : canvases) {
        const Canvas* canvas = c.Get();
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        DrawIn(draw, canvas->GetEntity(), canvas->RootLayout(), 1);
    }
}

void UiSystem::DrawIn(Draw2D& draw, const Entity& entity, const UiLayout& layout, float alpha) {
    // Alpha is passed by value, so a group fades its own subtree and not its siblings. A group at
    // 0.5 inside another at 0.5 draws at 0.25.
    if (const PanelGroup* group = EnabledGroup(entity)) alpha *= Clamp01(group->Alpha);
    // Faded out, or scaled to nothing (or off camera): nothing of it can be seen.
    if (alpha <= 0 || !layout.ToCanvas.Invertible()) return;
    // Tints get a pass of their own before any graphic draws, so the order of an entity's
    // components does not matter.
    for (std::size_t i = 0; i < entity.ComponentCount(); ++i)
        if (auto* control = dynamic_cast<Selectable*>(entity.ComponentAt(i));
            control && control->Enabled())
            control->ApplyTint();
    const UiDrawContext context{draw, screen, alpha, blank};
    for (std::size_t i = 0; i < entity.ComponentCount(); ++i) {
        const auto* graphic = dynamic_cast<const UiGraphic*>(entity.ComponentAt(i));
        if (graphic && graphic->Enabled()) graphic->Draw(context, layout);
    }
    // The clip starts after the entity's own graphics, so a mask cuts only its descendants. The
    // answer is kept so that push and pop stay paired.
    const bool clip = Masks(entity);
    if (clip) draw.PushClip(screen.ToPixelRect(layout.Bounds()));
    for (const Entity* child : entity.Children())
        if (child->ActiveInHierarchy())
            DrawIn(draw, *child, UiRect::ChildLayout(*child, layout), alpha);
    if (clip) draw.PopClip();
}

// ray casts

Entity* UiSystem::Raycast(Vec2 pixelsBottomLeft) const {
    return RaycastCanvas(screen.PixelsToCanvas(pixelsBottomLeft));
}

Entity* UiSystem::RaycastCanvas(Vec2 canvasPoint) const {
    SortCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas* canvas = it->Get();
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        if (Entity* hit = HitIn(canvas->GetEntity(), canvas->RootLayout(), canvasPoint)) return hit;
    }
    return nullptr;
}

// Mirrors DrawIn: children are asked last to first, and before the entity itself, so the first hit
// is the topmost. A point outside an entity ends the search only if it masks, because children may
// stick out of their parent.
Entity* UiSystem::HitIn(const Entity& entity, const UiLayout& layout, Vec2 canvasPoint) const {
    // Such a group takes its whole subtree out of the search, so whatever lies behind it can be
    // hit.
    if (const PanelGroup* group = EnabledGroup(entity);
        group && (!group->BlocksRaycasts || group->Alpha <= 0))
        return nullptr;
    if (!layout.ToCanvas.Invertible()) return nullptr;  // scaled to nothing, or off camera
    // Where the point lies is a few sums; what the entity carries is a search of its
    // components, and the first it is asked about is kept for the next press.
    if (!layout.Contains(canvasPoint) && Masks(entity)) return nullptr;
    const auto& children = entity.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const Entity* child = *it;
        if (!child->ActiveInHierarchy()) continue;
        if (Entity* hit = HitIn(*child, UiRect::ChildLayout(*child, layout), canvasPoint))
            return hit;
    }
    if (layout.Contains(canvasPoint) && TakesTouches(entity)) return const_cast<Entity*>(&entity);
    return nullptr;
}

// Climbs from the hit entity, so a tap on a button's label presses the button. An entity with a
// Canvas is still examined but ends the climb, which keeps a nested canvas from passing presses to
// controls outside it.
Selectable* UiSystem::PressTarget(Entity* hit) {
    for (Entity* e = hit; e; e = e->Parent()) {
        for (std::size_t i = 0; i < e->ComponentCount(); ++i) {
            auto* control = dynamic_cast<Selectable*>(e->ComponentAt(i));
            // The nearest control takes the press even when it is disabled: a greyed-out
            // button does not pass the tap on to the panel behind it.
            if (control && control->IsActiveAndEnabled())
                return control->IsInteractable() ? control : nullptr;
        }
        if (e->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// Climbs from the same hit as PressTarget, so a button inside a scroll view gives a press with
// both targets, and Moved decides between them.
PagedScrollView* UiSystem::DragTarget(Entity* hit) {
    for (Entity* e = hit; e; e = e->Parent()) {
        auto* view = e->GetComponent<PagedScrollView>();
        if (view && view->IsActiveAndEnabled()) return view->IsInteractable() ? view : nullptr;
        if (e->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// pointers

UiSystem::Press* UiSystem::FindPress(int pointerId) {
    for (auto& p : presses)
        if (p.Id == pointerId) return &p;
    return nullptr;
}

void UiSystem::HandlePointer(int pointerId, TouchPhase phase, Vec2 pixelsBottomLeft) {
    const Vec2 point = screen.PixelsToCanvas(pixelsBottomLeft);
    // This points into presses, so it must not be used once Began or Released has changed the
    // vector.
    Press* press = FindPress(pointerId);
    switch (phase) {
        case TouchPhase::Began:
            // A finger reported down twice lost its release somewhere: that press ends unclicked.
            if (press) Released(*press, point, true);
            Began(pointerId, point);
            return;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (press) Moved(*press, point);
            return;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // A release without a press (a finger that went down before the menu opened) is
            // ignored.
            if (press) Released(*press, point, phase == TouchPhase::Canceled);
            return;
    }
}

// Both targets are chosen at touch-down and do not change as the finger passes over other
// controls. A press that hit nothing is recorded too.
void UiSystem::Began(int pointerId, Vec2 canvasPoint) {
    Entity* hit = RaycastCanvas(canvasPoint);
    Press press;
    press.Id = pointerId;
    press.Pressed = PressTarget(hit);
    press.Scroll = DragTarget(hit);
    press.Start = press.Last = canvasPoint;
    if (Selectable* control = press.Pressed.Get()) control->PointerDown();
    presses.push_back(press);
}

// The threshold is measured from Start, so slow movement adds up. The first drag hands over the
// whole distance, later ones only the step since Last: a finger at 0, 6, 12, 15 along one axis
// drags by nothing, then 12, then 3.
void UiSystem::Moved(Press& press, Vec2 canvasPoint) {
    PagedScrollView* view = press.Scroll.Get();
    if (view && !press.Dragging && Vec2::Distance(press.Start, canvasPoint) >= DragThreshold) {
        press.Dragging = true;
        // Dragging the page away is not a tap on the node the finger started on.
        if (Selectable* control = press.Pressed.Get()) control->PointerUp();
        // With this cleared, Released finds no control, so it neither lifts it a second time nor
        // clicks it.
        press.Pressed.Reset();
        view->BeginDrag();
        view->Drag(canvasPoint - press.Start);
    } else if (view && press.Dragging) {
        view->Drag(canvasPoint - press.Last);
    }
    press.Last = canvasPoint;
}

// The press is taken by value because the erase below removes the caller's entry from the vector.
void UiSystem::Released(Press press, Vec2 canvasPoint, bool canceled) {
    // The press is forgotten before anyone hears of it, so listeners may press again.
    std::erase_if(presses, [&press](const Press& p) { return p.Id == press.Id; });
    if (PagedScrollView* view = press.Scroll.Get(); view && press.Dragging) view->EndDrag();
    Selectable* control = press.Pressed.Get();
    if (!control) return;
    control->PointerUp();
    // PointerUp has already run, so a canceled press does not leave the control held down.
    if (canceled || !control->IsInteractable()) return;
    // Only the release point counts: a finger may slide off the control and back and still click,
    // provided the control is on top there now.
    if (PressTarget(RaycastCanvas(canvasPoint)) == control) control->PointerClick();
}

// scripted clicks

bool UiSystem::Click(const std::string& name) {
    SortCanvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas* canvas = it->Get();
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
        if (ClickIn(canvas->GetEntity(), name)) return true;
    }
    Log::Info("ui: no active, interactable button named \"", name, "\" can be clicked");
    return false;
}

// Searches children before the entity, topmost first. A namesake that is disabled or fully covered
// does not end the search; the next one is tried.
bool UiSystem::ClickIn(const Entity& entity, const std::string& name) {
    const auto& children = entity.Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if ((*it)->ActiveInHierarchy() && ClickIn(**it, name)) return true;
    if (entity.Name() != name) return false;
    for (std::size_t i = 0; i < entity.ComponentCount(); ++i) {
        auto* control = dynamic_cast<Selectable*>(entity.ComponentAt(i));
        if (control && control->IsInteractable() && ClickAt(*control)) return true;
    }
    return false;
}

bool UiSystem::ClickAt(Selectable& control) {
    // Tap where a player would: the middle, else a point of it that nothing covers.
    const UiLayout layout = UiRect::LayoutOf(control.GetEntity());
    // Fractions of the rectangle, mapped through ToCanvas so that turned or scaled controls work
    // too. With Min (-50, -20) and Size (100, 40), the first two spots are (0, 0) and (-25, -10)
    // before mapping.
    static constexpr Vec2 spots[] = {
        {0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}};
    for (const Vec2 spot : spots) {
        const Vec2 point = layout.ToCanvas.Apply(
            layout.Min + Vec2{layout.Size.x * spot.x, layout.Size.y * spot.y});
        // Began and Released choose their control by this same test, so a spot that passes is one
        // where the tap reaches this control.
        if (PressTarget(RaycastCanvas(point)) != &control) continue;
        const Vec2 pixels = screen.CanvasToPixels(point);
        HandlePointer(ClickPointerId, TouchPhase::Began, pixels);
        HandlePointer(ClickPointerId, TouchPhase::Ended, pixels);
        return true;
    }
    return false;
}

}  // namespace engine
