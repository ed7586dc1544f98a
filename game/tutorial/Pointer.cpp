#include "game/tutorial/Pointer.h"

#include "engine/core/Time.h"
#include "game/tutorial/ArrowBounce.h"

Pointer* Pointer::Create(engine::Entity& target, float angle) {
    Pointer* arrow = BaseResource<Pointer>::Create(&target);
    if (!arrow) return nullptr;
    arrow->Angle = angle;
    arrow->Update();  // in place from its first frame
    return arrow;
}

void Pointer::Destroy() {
    GetScene().Destroy(EntityPtr());
}

void Pointer::OnEnable() {
    shownAt = engine::Time::RealTimePrecise();
}

void Pointer::Update() {
    const ArrowBounce at = ArrowBounce::At(Angle, Offset, Distance, Duration,
                                           engine::Time::RealTimePrecise() - shownAt);
    GetEntity().SetLocalPosition({at.Position.x, at.Position.y, 0});
    GetEntity().SetLocalRotation(at.Rotation);
}

void Pointer::OnDisable() {
    // Its target went away or back to the pool: an arrow left on it would come back with it.
    Destroy();
}
