#pragma once
// SpriteLibrary: loads the game's SVG sprites and keeps them for the scene's lifetime. It lives
// in the scene as a system (so the scene owns the sprites and frees them after every entity that
// draws them) and registers each sprite as a scene resource under its path without extension:
// "assets/sprites/hero/run_1.svg" loaded from "assets/sprites" is the resource "hero/run_1".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/System.h"
#include "engine/render/Sprite.h"

namespace engine {

class Scene;

class SpriteLibrary : public System {
public:
    /// Loads every .svg under `folder` (recursively). A missing folder or a missing or malformed
    /// file is reported as one line naming it and the problem; the good files still load, and
    /// the call returns false.
    static bool LoadFolder(Scene& scene, const std::string& folder);
    /// Loads one file under the resource path `path`. False (and one line) when it is unusable.
    static bool LoadFile(Scene& scene, const std::string& file, const std::string& path);
    /// Registers a sprite made in code (plain colours) under its own path.
    static Sprite* Add(Scene& scene, std::unique_ptr<Sprite> sprite);
    /// The scene's library, created on first use.
    static SpriteLibrary& Of(Scene& scene);

    std::size_t Count() const { return sprites.size(); }
    /// Every sprite loaded or added, in that order (the renderer rasterises them at load).
    const std::vector<std::unique_ptr<Sprite>>& Sprites() const { return sprites; }

private:
    std::vector<std::unique_ptr<Sprite>> sprites;
};

}  // namespace engine
