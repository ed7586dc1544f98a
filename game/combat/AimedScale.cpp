#include "game/combat/AimedScale.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

void AimedScale::Aim(engine::Vec3 start, engine::Vec3 end, float duration) {
    from = start;
    to = end;
    fromCurrent = false;
    Duration = duration;
}

void AimedScale::AimFromCurrent(engine::Vec3 end, float duration) {
    to = end;
    fromCurrent = true;
    Duration = duration;
}

engine::Routine AimedScale::Routine(engine::Component& runner) {
    return Run(KeepAlive(), runner);
}

float AimedScale::Progress(double startTime) const {
    if (!(Duration > 0)) return 1;
    // Frame steps summed up drift by a few ulps; a step of 0.125 s at 80 frames a second must
    // still end on its tenth frame.
    constexpr double TimeSlack = 1e-7;
    const double elapsed = engine::Time::NowPrecise() - startTime;
    if (elapsed + TimeSlack >= Duration) return 1;
    return static_cast<float>(elapsed / Duration);
}

engine::Routine AimedScale::Run(Zindles::MacroPtr keep, engine::Component& runner) {
    engine::Handle<engine::Entity> scaled = &runner.GetEntity();
    const engine::Vec3 start = fromCurrent ? scaled->LocalScale() : from;
    const engine::Vec3 end = to;
    const double startTime = engine::Time::NowPrecise();
    for (;;) {
        const float p = Progress(startTime);
        scaled->SetLocalScale(engine::Vec3::Lerp(start, end, p));
        // The size is reached in the very cycle its time runs out, so the next step of a
        // sequence starts on time instead of a frame late.
        if (p >= 1) co_return;
        co_await engine::EndOfFrame{};
        if (!scaled) co_return;
    }
}
