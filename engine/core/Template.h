#pragma once
// Template: a registered builder plus one inactive prototype built from it on first look,
// so code can inspect a template's components without making an instance.
#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Entity;
class Scene;

class Template : public Object {
public:
    /// Builds the tree under `root` (already created, named after the template, inactive).
    using Builder = std::function<void(Entity& root)>;

    const std::string& Path() const { return path; }
    /// The inactive prototype (built once). Its components never wake.
    Entity* Prototype();
    /// Prototype()->GetComponent<T>().
    template <class T>
    T* Inspect();
    /// A new active instance placed in the world under `parent`.
    Entity* Instantiate(Vec3 position = {}, float rotation = 0, Entity* parent = nullptr);
    int InstanceCount() const { return instances; }

private:
    friend class Scene;
    Template(Scene& owner, std::string templatePath, Builder builder);
    Entity* Build(Entity* parent, bool active, Vec3 position, float rotation);

    Scene* scene;
    std::string path;
    Builder builder;
    Entity* prototype = nullptr;
    int instances = 0;
};

}  // namespace engine

#include "engine/core/Entity.h"

template <class T>
T* engine::Template::Inspect() {
    Entity* p = Prototype();
    return p ? p->GetComponent<T>() : nullptr;
}
