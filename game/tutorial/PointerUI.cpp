#include "game/tutorial/PointerUI.h"

#include "engine/core/Time.h"
#include "game/tutorial/ArrowBounce.h"

PointerUI* PointerUI::Create(engine::Entity& target, float angle) {
    PointerUI* arrow = BaseResource<PointerUI>::Create(&target);
    if (!arrow) return nullptr;
    arrow->Angle = angle;
    arrow->Update();  // in place from its first frame
    return arrow;
}

void PointerUI::Destroy() {
    GetScene().Destroy(EntityPtr());
}

void PointerUI::OnEnable() {
    shownAt = engine::Time::RealTimePrecise();
}

void PointerUI::Update() {
    const ArrowBounce at = ArrowBounce::At(Angle, Offset, Distance, Duration,
                                           engine::Time::RealTimePrecise() - shownAt);
    GetEntity().SetLocalPosition({at.Position.x, at.Position.y, 0});
    GetEntity().SetLocalRotation(at.Rotation);
}

void PointerUI::OnDisable() {
    // Its target was hidden or went back to the pool: an arrow left on it would come back with it.
    Destroy();
}
