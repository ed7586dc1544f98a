/*
 * Turns a builder function into entities: Prototype makes one on first use and keeps it under the
 * scene's inactive root, while Instantiate makes a new one per call, both through Build.
 */
#include "engine/core/Template.h"

#include "engine/core/Scene.h"

namespace engine {

Template::Template(Scene& owner, std::string templatePath, Builder build)
    : scene(&owner), path(std::move(templatePath)), builder(std::move(build)) {}

Entity* Template::Prototype() {
    if (!prototype) prototype = Build(scene->templateRoot, true, {}, 0);
    return prototype;
}

Entity* Template::Instantiate(Vec3 position, float rotation, Entity* parent) {
    Entity* e = Build(parent, false, position, rotation);
    ++instances;
    e->SetActive(true);
    return e;
}

Entity* Template::Build(Entity* parent, bool active, Vec3 position, float rotation) {
    const auto slash = path.rfind('/');
    // Named after the last part of the path, so fx/Spark gives Spark, and kept off until built and
    // placed.
    Entity* root = scene->CreateEntity(slash == std::string::npos ? path : path.substr(slash + 1),
                                       parent, false);
    root->sourceTemplate = this;
    if (builder) builder(*root);
    root->SetPosition(position);
    root->SetRotation(rotation);
    if (active) root->SetActive(true);
    return root;
}

}  // namespace engine
