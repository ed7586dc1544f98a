/*
 * An empty list is only logged on waking, so callers of the random draw must be ready for null.
 */
#include "game/world/SetupCollection.h"

#include "engine/core/Log.h"
#include "game/util/RandomUtil.h"

void SetupCollection::Awake() {
    if (Setups.empty()) engine::Log::Error("Need to have platform setup here");
}

engine::Template* SetupCollection::GetNext() const {
    if (Setups.empty()) return nullptr;
    return Setups[static_cast<std::size_t>(Zindles::RandomUtil::GetRandomIndex(Setups))];
}
