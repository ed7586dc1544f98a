#pragma once
// The platform demo: a dusk sky over layered hills, a platform, a ball that falls onto it with a
// thud, a glowing animated firefly, and a title with a button on the canvas. It shows every
// platform piece working together (VELMORA_SCENE=demo).
#include <string>

namespace engine {
class Scene;
}

namespace content {

bool BuildDemoScene(engine::Scene& scene, std::string& error);

}  // namespace content
