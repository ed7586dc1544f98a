#pragma once
// SetupCollection: the enemy setups a platform may carry; a platform draws one of them at random
// each time it is given enemies.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Template;
}

class SetupCollection : public engine::Component {
public:
    /// The setup templates (pooled kinds) to choose from.
    std::vector<engine::Template*> Setups;

    /// A uniformly random setup template, or null when the collection is empty.
    engine::Template* GetNext() const;

    void Awake() override;
};
