#pragma once
// ViewFit: frames the world for the window's shape. The view shows ShortSide world units across
// the window's shorter side: 35 units of height on a landscape screen, 35 units of width on a
// portrait phone (and then more sky above). The ground keeps its distance from the bottom edge
// whatever the shape, and the camera's lead ahead of the hero shrinks with a narrow view, so the
// hero stays about a third of the way in from the left with the course ahead in sight.
#include "engine/core/Component.h"

class ViewFit : public engine::Component {
public:
    /// World units shown across the window's shorter side.
    float ShortSide = 35;
    /// The camera's lead ahead of the hero on a 16:9 window; narrower views lead less.
    int Lead = 10;

    /// Half the view's height for a window of `width` × `height` pixels.
    static float HalfHeightFor(float shortSide, int width, int height);
    /// The lead for a window: the 16:9 lead scaled down with a narrower view, never up.
    static int LeadFor(int lead, float shortSide, int width, int height);

    void Awake() override;
    void Update() override;

private:
    void Fit();

    int fittedWidth = 0;
    int fittedHeight = 0;
};
