#pragma once
// PagedScrollView: a viewport over a wide content rectangle laid out as pages side by side.
// The player drags the content sideways; on release it eases to the nearest page (on real
// time, so it works in a paused game). OnPageChanged is raised once with the new page each
// time the page changes, whether by a drag or by SetPage.
//
// Page i shows when the content sits i page widths to the left of where it was when the
// view woke up (page 0).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiRect.h"

namespace engine {

class PagedScrollView : public Component {
public:
    /// The rectangle that holds the pages; it is what moves.
    Handle<UiRect> Content;
    int PageCount = 1;
    /// The width of one page in the content's parent's units; 0 uses the view's own width.
    float PageWidth = 0;
    /// Seconds of real time that the snap to a page takes.
    float SnapDuration = 0.25f;
    Event<int> OnPageChanged;

    int CurrentPage() const { return currentPage; }
    /// Goes to the page (clamped to the pages there are), easing there or jumping at once.
    void SetPage(int page, bool animate = true);
    bool IsDragging() const { return dragging; }
    bool IsSnapping() const { return snapping; }
    /// Active, enabled and allowed by every panel group above it.
    bool IsInteractable() const;
    /// The width of one page in the content's parent's units.
    float PageSpan() const;

    // from the pointer dispatch
    void BeginDrag();
    /// Moves the content with the finger (the finger's move in canvas units).
    void Drag(Vec2 canvasDelta);
    void EndDrag();

    // lifecycle
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    int LastPage() const { return PageCount > 1 ? PageCount - 1 : 0; }
    float Origin();
    float ContentX() const;
    void SetContentX(float x);
    void SnapTo(int page, bool animate);
    void ChangePage(int page);

    int currentPage = 0;
    bool dragging = false;
    bool snapping = false;
    bool originKnown = false;
    float origin = 0;
    float snapFrom = 0;
    float snapTarget = 0;
    float snapElapsed = 0;
};

}  // namespace engine
