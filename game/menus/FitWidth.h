#pragma once
// FitWidth: keeps a menu's layout whole on a narrow screen. The canvas is always 900 units high
// and as wide as the window's shape makes it (about 506 on a phone held upright); a page laid
// out for the 1600-unit reference would run off both sides there, so it is shrunk, evenly, until
// its width fits. On wide screens it keeps its size.
#include "engine/core/Component.h"

class FitWidth : public engine::Component {
public:
    /// Interface units the layout needs across.
    float Width = 1600;

    /// The scale that fits `Width` into `available` units: at most 1.
    static float ScaleFor(float width, float available);

    void Update() override;

private:
    float applied = 1;
};
