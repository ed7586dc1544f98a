#pragma once
// Camera: the orthographic eye on the world. It shows OrthographicSize world units above and
// below its centre, as wide as the screen's shape allows, and converts between world points and
// screen pixels (origin at the BOTTOM LEFT, y up, as touches arrive). The camera's rotation is
// not used: the game's camera only slides and shakes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Math.h"
#include "engine/render/WorldRect.h"

namespace engine {

class Camera : public Component {
public:
    /// Half the visible height in world units.
    float OrthographicSize = 17.5f;
    /// What the screen is cleared to before the world is drawn.
    Color BackgroundColor{0.08f, 0.07f, 0.16f, 1};
    /// The camera the game converts touches with (an entity tagged "MainCamera" counts too).
    bool IsMain = false;

    Camera();
    ~Camera() override;

    /// The main camera that is active and enabled: the first made of those marked IsMain or
    /// tagged "MainCamera"; null when there is none. Once found it stays the answer for as long
    /// as it still qualifies, even if an earlier-made camera comes to qualify too.
    static Camera* Main() {
        // Asked many times a frame (every parallax layer, every touch): the last answer is
        // kept while it still serves, and the cameras are searched again only when it does not.
        if (lastMain && lastMain->IsMain && lastMain->IsActiveAndEnabled() &&
            Scene::Current() == lastScene)
            return lastMain;
        return FindMain();
    }

    // conversions (screen size from engine::Screen)
    /// Screen pixels per world unit: screen height / (2 × OrthographicSize).
    float PixelsPerUnit() const;
    /// Pixels from the bottom left; z is the depth in front of the camera (world z − camera z).
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The world point under a pixel, on the game's plane z = 0.
    Vec3 ScreenToWorldPoint(Vec2 pixels) const;
    /// The world point under a pixel at depth `pixels.z` in front of the camera
    /// (world z = camera z + depth).
    Vec3 ScreenToWorldPoint(Vec3 pixels) const;
    /// What the camera shows, in world units.
    WorldRect VisibleRect() const;
    float HalfWidth() const;

private:
    static std::vector<Camera*>& All();
    static Camera* FindMain();
    bool ServesAsMainIn(const Scene* scene) const;
    static inline Camera* lastMain = nullptr;  // cleared by the camera's destructor
    static inline const Scene* lastScene = nullptr;  // the scene lastMain was found for
};

}  // namespace engine
