#pragma once
// BaseResource<T>: a component kind that finds its own template in the resources under its
// class name (T::TypeName) and makes fresh copies of it.
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"

template <class T>
class BaseResource : public engine::Component {
public:
    /// The type's template, loaded on first use and kept; a failed load is tried again next time.
    static engine::Template* GetTemplate() {
        if (!slot) {
            if (engine::Scene* scene = engine::Scene::Current())
                slot = scene->FindTemplate(std::string(T::TypeName));
        }
        return slot.Get();
    }
    static T* Create() { return Create(nullptr); }
    static T* Create(engine::Entity* parent) {
        engine::Template* tpl = GetTemplate();
        if (!tpl) return nullptr;
        return tpl->Instantiate({}, 0, parent)->template GetComponent<T>();
    }

private:
    // A handle, so a template that died with its scene reads as not loaded.
    static inline engine::Handle<engine::Template> slot;
};
