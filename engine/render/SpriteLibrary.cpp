/*
 * Brings SVG files into a scene as sprites. A folder load runs LoadFile on the files it is given,
 * which reads the text, has it parsed and hands the result to Add, the one place where a sprite is
 * stored and registered. Sprites made in code enter by Add as well, which fetches the library from
 * the scene or creates it.
 */
#include "engine/render/SpriteLibrary.h"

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

namespace {

bool ReadWholeFile(const std::string& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    // An empty file still counts as read, with empty text; only a stream gone bad fails here.
    return !in.bad();
}

}  // namespace

SpriteLibrary& SpriteLibrary::Of(Scene& scene) {
    if (auto* library = scene.GetSystem<SpriteLibrary>()) return *library;
    return *scene.AddSystem<SpriteLibrary>();
}

Sprite* SpriteLibrary::Add(Scene& scene, std::unique_ptr<Sprite> sprite) {
    if (!sprite) return nullptr;
    SpriteLibrary& library = Of(scene);
    Sprite* raw = sprite.get();
    // The list holds pointers, so growing it moves no sprite and the raw pointer registered below
    // stays valid.
    library.sprites.push_back(std::move(sprite));
    scene.RegisterResource<Sprite>(raw->Path(), raw);
    return raw;
}

bool SpriteLibrary::LoadFile(Scene& scene, const std::string& file, const std::string& path) {
    std::string text;
    if (!ReadWholeFile(file, text)) {
        Log::Fatal("sprite ", file, ": cannot be read");
        return false;
    }
    std::string problem;
    std::unique_ptr<Sprite> sprite = Sprite::FromSvg(path, std::move(text), problem);
    if (!sprite) {
        Log::Fatal("sprite ", file, ": ", problem);
        return false;
    }
    Add(scene, std::move(sprite));
    return true;
}

bool SpriteLibrary::LoadFolder(Scene& scene, const std::string& folder) {
    return AssetFolder::Load(folder, ".svg", "sprite",
                             [&scene](const std::string& file, const std::string& path) {
                                 return LoadFile(scene, file, path);
                             });
}

}  // namespace engine
