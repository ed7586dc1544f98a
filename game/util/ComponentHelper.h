#pragma once
// ComponentHelper: look-ups up the entity tree, and switching an entity off a little later.
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Routine.h"

namespace Zindles {

class ComponentHelper {
public:
    ComponentHelper() = delete;

    /// The nearest T on the component's entity or an ancestor that is active; failing that, the
    /// T on the component's own entity even if it is inactive; else null.
    template <class T>
    static T* GetComponentInParentOrSelf(const engine::Component& component) {
        engine::Entity& own = component.GetEntity();
        for (engine::Entity* e = &own; e; e = e->Parent())
            if (e->ActiveInHierarchy())
                if (T* found = e->GetComponent<T>()) return found;
        return own.GetComponent<T>();
    }

    /// Deactivates obj's entity after `delay` seconds of real time (unless it goes inactive
    /// first, which ends the wait with it).
    static engine::RoutineHandle DisableLater(engine::Component& obj, float delay);
};

}  // namespace Zindles
