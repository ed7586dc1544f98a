#include "engine/anim/AnimationLibrary.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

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
    scene.RegisterResource<AnimationController>(path, controller.get());
    library.controllers.push_back(std::move(controller));
    return complete;
}

bool AnimationLibrary::LoadFolder(Scene& scene, const std::string& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        Log::Fatal("animation folder ", folder, ": not found");
        return false;
    }
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error))
        if (it->path().extension() == ".json") files.push_back(it->path());
    if (error) {
        Log::Fatal("animation folder ", folder, ": ", error.message());
        return false;
    }
    std::sort(files.begin(), files.end());
    bool allGood = true;
    for (const fs::path& file : files) {
        std::string path = file.lexically_relative(folder).replace_extension().generic_string();
        allGood = LoadFile(scene, file.string(), path) && allGood;
    }
    return allGood;
}

}  // namespace engine
