#pragma once
// What the pool is filled with while the game starts: as many of every kind as a play can hold
// at once, so that play itself never has to build one.
namespace engine {
class Scene;
}  // namespace engine
class Cacher;

namespace content {

/// Lists every pooled kind on `pool` to its bound; register the templates first.
void PreloadCourse(engine::Scene& scene, Cacher& pool);

}  // namespace content
