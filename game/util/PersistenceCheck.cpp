#include "game/util/PersistenceCheck.h"

#include "engine/core/Time.h"

namespace Zindles {

namespace {
// Sums of frame steps drift by a few ulps; half a second must count on exactly frame 30.
constexpr double TimeSlack = 1e-7;
}  // namespace

bool PersistenceCheck::Check(bool condition) {
    if (!condition) {
        isTrue = false;
        return false;
    }
    if (isTrue) return engine::Time::NowPrecise() + TimeSlack >= startTime + Duration;
    startTime = engine::Time::NowPrecise();
    isTrue = true;
    return Duration < 0.0001f;
}

float PersistenceCheck::GoodFor(bool condition) {
    return Check(condition) ? static_cast<float>(engine::Time::NowPrecise() - startTime) : 0;
}

}  // namespace Zindles
