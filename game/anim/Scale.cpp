/*
 * Drives an entity's local scale from a start value to an end, both fixed at the run's first step.
 * Now applies the same end at once, without a routine.
 */
#include "game/anim/Scale.h"

namespace Zindles {

using engine::Vec3;

Scale::Scale(Vec3 target, float duration) : ModifierOf(target, duration) {}

std::shared_ptr<Scale> Scale::To(Vec3 target, float duration) {
    return std::make_shared<Scale>(target, duration);
}

std::shared_ptr<Scale> Scale::To(float target, float duration) {
    return To(Vec3{target, target, target}, duration);
}

std::shared_ptr<Scale> Scale::By(float target, float duration) {
    // To fills all three components, so EndFrom can read the factor from Target.x: a start of (2,
    // 1, 1) by 1.5 ends at (3, 1.5, 1).
    auto scale = To(target, duration);
    scale->isOffsetTarget = true;
    return scale;
}

void Scale::Now(engine::Component& runner) {
    engine::Entity& target = GetAffectedObject(runner);
    target.SetLocalScale(EndFrom(StartValue(target.LocalScale())));
}

engine::Routine Scale::Routine(engine::Component& runner) {
    return Run(KeepAlive(), runner);
}

engine::Routine Scale::Run(MacroPtr keep, engine::Component& runner) {
    engine::Handle<engine::Entity> scaled = &GetAffectedObject(runner);
    const Vec3 start = StartValue(scaled->LocalScale());
    const Vec3 end = EndFrom(start);
    const double startTime = ModTime();
    for (;;) {
        const float p = Progress(startTime);
        scaled->SetLocalScale(Between(start, end, p));
        co_await WaitForCycle();
        // The entity can disappear during the wait, so the handle is tested before the next write.
        if (p >= 1 || !scaled) co_return;
    }
}

}  // namespace Zindles
