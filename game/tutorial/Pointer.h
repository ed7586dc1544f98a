#pragma once
// Pointer: a bouncing arrow over a thing in the world (a marker, a firefly), made from the
// resources as a child of its target and destroyed when the lesson no longer needs it. An arrow
// whose target goes away (back to the pool) goes with it: arrows are never pooled.
//
//   auto arrow = Pointer::Create(*firefly, 90);   ...   arrow->Destroy();
#include "game/persistence/BaseResource.h"

class Pointer : public BaseResource<Pointer> {
public:
    static constexpr const char* TypeName = "Pointer";

    // settings, in world units, seconds and degrees
    float Duration = 0.5f;
    float Distance = 3;
    /// The side it points from: 90 stands above its target, pointing down.
    float Angle = 90;
    float Offset = 2;

    /// A new arrow under `target` pointing from `angle`; null without the template.
    static Pointer* Create(engine::Entity& target, float angle);
    void Destroy();

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    double shownAt = 0;  // real time
};
