#pragma once
// PointerUI: a bouncing arrow over an interface element (the kunai counter, a menu button),
// made from the resources as a child of its target and destroyed when no longer needed. It lets
// touches through to what it points at.
#include "game/persistence/BaseResource.h"

class PointerUI : public BaseResource<PointerUI> {
public:
    static constexpr const char* TypeName = "PointerUI";

    // settings, in interface units, seconds and degrees
    float Duration = 0.5f;
    float Distance = 300;
    /// The side it points from: 90 stands above its target, pointing down.
    float Angle = 90;
    float Offset = 200;

    /// A new arrow under `target` pointing from `angle`; null without the template.
    static PointerUI* Create(engine::Entity& target, float angle);
    void Destroy();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    double shownAt = 0;  // real time
};
