#pragma once
// RelativeHeight: an interface rectangle sized as a share of the screen's height, AspectRatio
// times as wide as it is high (a bar that keeps its share of a phone's screen).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class UiRect;
}

class RelativeHeight : public engine::Component {
public:
    // settings
    float AspectRatio = 5;
    float HeightPercentage = 0.06f;

    /// Stores the share and sizes the rectangle again.
    void SetHeightPercentage(float height);
    /// The size in pixels for a screen `screenHeight` pixels high.
    static engine::Vec2 SizeFor(float heightPercentage, float aspectRatio, float screenHeight);

    void Awake() override;

private:
    void Apply();

    engine::Handle<engine::UiRect> rect;
};
