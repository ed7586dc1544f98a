/*
 * Moves a content rectangle sideways between pages, either with the finger or along a timed ease.
 * BeginDrag, Drag and EndDrag form one gesture, and Drag and EndDrag do nothing unless a drag is
 * under way. EndDrag and SetPage both finish through SnapTo, which sets up the ease that Update
 * then advances, and ChangePage, which notifies listeners. Positions are measured from the origin
 * that Origin() records once.
 */
#include "engine/ui/PagedScrollView.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/PanelGroup.h"

namespace engine {

bool PagedScrollView::IsInteractable() const {
    return IsActiveAndEnabled() && PanelGroup::AllowsInteraction(GetEntity());
}

float PagedScrollView::PageSpan() const {
    if (PageWidth > 0) return PageWidth;
    const UiRect* own = GetEntity().GetComponent<UiRect>();
    return own ? own->Layout().Size.x : 0;
}

void PagedScrollView::SetPage(int page, bool animate) {
    if (page < 0) page = 0;
    if (page > LastPage()) page = LastPage();
    // Ends any gesture in progress, so further Drag calls cannot pull the content off the chosen
    // page.
    dragging = false;
    SnapTo(page, animate);
    ChangePage(page);
}

void PagedScrollView::BeginDrag() {
    if (!Content) return;
    Origin();
    dragging = true;
    snapping = false;
}

void PagedScrollView::Drag(Vec2 canvasDelta) {
    UiRect* content = Content.Get();
    if (!dragging || !content) return;
    // The finger moves in canvas units; the content moves in its parent's.
    const Entity* parent = content->GetEntity().Parent();
    const UiMatrix toCanvas = parent ? UiRect::LayoutOf(*parent).ToCanvas : UiMatrix{};
    if (!toCanvas.Invertible()) return;
    const float dx = toCanvas.Inverse().ApplyVector(canvasDelta).x;
    // Later pages need the content further left: with origin 0, 3 pages and a span of 800, x is
    // kept within -1600..0.
    const float first = Origin(), last = first - LastPage() * PageSpan();
    SetContentX(Clamp(ContentX() + dx, std::fmin(first, last), std::fmax(first, last)));
}

void PagedScrollView::EndDrag() {
    if (!dragging) return;
    dragging = false;
    const float span = PageSpan();
    // With origin 0 and span 800, content at -500 gives 0.625 and rounds to page 1, while -300
    // gives 0.375 and returns to page 0.
    int page = span > 0 ? static_cast<int>(std::lround((Origin() - ContentX()) / span)) : 0;
    if (page < 0) page = 0;
    if (page > LastPage()) page = LastPage();
    SnapTo(page, true);
    ChangePage(page);
}

void PagedScrollView::Awake() {
    Origin();
}

void PagedScrollView::Update() {
    if (!snapping) return;
    snapElapsed += Time::UnscaledDelta();
    const float t = SnapDuration > 0 ? Clamp01(snapElapsed / SnapDuration) : 1.0f;
    const float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // quick start, gentle arrival
    SetContentX(Lerp(snapFrom, snapTarget, eased));
    if (t >= 1) snapping = false;
}

void PagedScrollView::OnDisable() {
    // A view switched off mid-gesture comes back resting on its page.
    dragging = false;
    if (snapping) SetContentX(snapTarget);
    snapping = false;
}

float PagedScrollView::Origin() {
    // Content assigned after Awake gets its origin at first use, before this view has moved it.
    if (!originKnown && Content) {
        origin = ContentX();
        originKnown = true;
    }
    return origin;
}

float PagedScrollView::ContentX() const {
    const UiRect* content = Content.Get();
    return content ? content->AnchoredPosition().x : 0;
}

void PagedScrollView::SetContentX(float x) {
    if (UiRect* content = Content.Get())
        content->SetAnchoredPosition({x, content->AnchoredPosition().y});
}

void PagedScrollView::SnapTo(int page, bool animate) {
    if (!Content) return;
    snapTarget = Origin() - page * PageSpan();
    snapFrom = ContentX();
    snapElapsed = 0;
    snapping = animate && SnapDuration > 0 && snapFrom != snapTarget;
    if (!snapping) SetContentX(snapTarget);
}

void PagedScrollView::ChangePage(int page) {
    if (page == currentPage) return;
    // Stored before the event, so a listener reads the new page from CurrentPage() and asking for
    // the same page again raises nothing.
    currentPage = page;
    OnPageChanged.Raise(page);
}

}  // namespace engine
