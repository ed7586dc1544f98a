/*
 * Tests a parent before its children, so a deep match in an early branch beats a shallow one in a
 * later branch.
 */
#include "game/util/EntityHelper.h"

namespace Zindles {

engine::Entity* EntityHelper::FindObject(engine::Entity* parent, const std::string& name) {
    if (!parent) return nullptr;
    if (parent->Name() == name) return parent;
    for (engine::Entity* child : parent->Children())
        if (engine::Entity* found = FindObject(child, name)) return found;
    return nullptr;
}

}  // namespace Zindles
