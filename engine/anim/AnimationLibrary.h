#pragma once
// AnimationLibrary: loads the animation controllers of assets/anim/ and keeps them for the
// scene's lifetime (it lives in the scene as a system). Each is registered as a scene resource
// under its path without extension ("demo" for assets/anim/demo.json). Load the sprites first:
// controllers look their frames up among the scene's sprites as they load.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationController.h"
#include "engine/core/System.h"

namespace engine {

class Scene;

class AnimationLibrary : public System {
public:
    /// Loads every .json under `folder`. A missing folder, an unreadable or malformed file, or a
    /// frame naming no sprite is one line naming the file and the problem; the call then returns
    /// false (malformed files are skipped, controllers with missing frames still load).
    static bool LoadFolder(Scene& scene, const std::string& folder);
    static bool LoadFile(Scene& scene, const std::string& file, const std::string& path);
    /// The scene's library, created on first use.
    static AnimationLibrary& Of(Scene& scene);

    std::size_t Count() const { return controllers.size(); }

private:
    std::vector<std::unique_ptr<AnimationController>> controllers;
};

}  // namespace engine
