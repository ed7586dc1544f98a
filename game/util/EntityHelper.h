#pragma once
// EntityHelper: finding an entity by name below another, for checks of authored scene data.
#include <string>

#include "engine/core/Entity.h"

namespace Zindles {

class EntityHelper {
public:
    EntityHelper() = delete;

    /// The first entity named exactly `name`, depth first from `parent` itself, inactive ones
    /// included; null if there is none.
    static engine::Entity* FindObject(engine::Entity* parent, const std::string& name);
};

}  // namespace Zindles
