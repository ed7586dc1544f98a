/*
 * Reads animation files from disk and makes their controllers available through the scene.
 * LoadFolder has AssetFolder call LoadFile for the files it finds; LoadFile parses the text,
 * resolves the sprites, then registers the controller. The library owns the controllers, while the
 * scene is given plain pointers to them.
 */
#include "engine/anim/AnimationLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/AssetFolder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

namespace fs = std::filesystem;

AnimationLibrary& AnimationLibrary::Of(Scene& scene) {
    if (auto* library = scene.GetSystem<AnimationLibrary>()) return *library;
    return *scene.AddSystem<AnimationLibrary>();
}

bool AnimationLibrary::LoadFile(Scene& scene, const std::string& file, const std::string& path) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // An empty file can pass this test; Parse then refuses it.
    if (!in || in.bad()) {
        Log::Fatal("animation ", file, ": cannot be read");
        return false;
    }
    std::string problem;
    std::unique_ptr<AnimationController> controller =
        AnimationController::Parse(text.str(), path, problem);
    if (!controller) {
        Log::Fatal("animation ", file, ": ", problem);
        return false;
    }
    const bool complete = controller->ResolveSprites(scene, problem);
    if (!complete) Log::Fatal("animation ", file, ": ", problem);
    AnimationLibrary& library = Of(scene);
    // Registered before the move, which leaves `controller` null. The controller itself stays at
    // its address, even when the vector grows.
    scene.RegisterResource<AnimationController>(path, controller.get());
    library.controllers.push_back(std::move(controller));
    return complete;
}

bool AnimationLibrary::LoadFolder(Scene& scene, const std::string& folder) {
    return AssetFolder::Load(folder, ".json", "animation",
                             [&scene](const std::string& file, const std::string& path) {
                                 return LoadFile(scene, file, path);
                             });
}

}  // namespace engine
