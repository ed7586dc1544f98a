#pragma once
// MainCam: the one camera every part of the game converts screen and world points with, and
// the box of world space it shows, which decides what counts as on screen.
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "game/core/MonoSingleton.h"

class MainCam : public MonoSingleton<MainCam> {
public:
    /// An upright box in world space: a centre and the half-size on each axis.
    struct Box {
        engine::Vec3 Center;
        engine::Vec3 Extents;

        engine::Vec3 Min() const { return Center - Extents; }
        engine::Vec3 Max() const { return Center + Extents; }
        /// Edges count as inside. Asked by every enemy every frame.
        bool Contains(engine::Vec3 point) const {
            // A box that was never measured covers no area: nothing is on screen yet.
            if (Extents.x <= 0 || Extents.y <= 0) return false;
            const engine::Vec3 lo = Min();
            const engine::Vec3 hi = Max();
            return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
                   point.z >= lo.z && point.z <= hi.z;
        }
    };

    /// Seconds after the first frame at which the visible area is measured.
    static constexpr float MeasureDelay = 0.1f;

    /// The camera on the same entity; null once that camera is gone. Only for use within a
    /// frame: whoever keeps the camera longer keeps the handle.
    static engine::Camera* Get() { return camera.Get(); }

    /// The visible area around the camera's current position: half the visible width and
    /// height on the world plane, and the camera's distance to that plane in depth. Until it
    /// has been measured it has no size, so nothing counts as on screen.
    const Box& BoundsOnZ() {
        const engine::Vec3 eye = GetEntity().Position();
        if (!(bounds.Center == eye)) bounds.Center = eye;
        return bounds;
    }
    bool Measured() const { return measured; }
    /// Measures the visible area again, after the view changed its size.
    void Remeasure() { Measure(); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void Measure();

    static inline engine::Handle<engine::Camera> camera;

    Box bounds{};
    bool measured = false;
};
