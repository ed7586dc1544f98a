#include "content/Layers.h"

#include "engine/physics/Physics.h"

namespace content {

void SetUpLayers() {
    using engine::Physics;
    Physics::ResetLayers();
    Physics::SetLayerNames({"Default", "Ground", "Hero", "Enemy", "Shield", "Powerup",
                            "Projectile", "Sensor", "Effects", "UI"});
    // Effects and UI touch nothing; only what a layer's Part needs meets.
    for (int l = 0; l < 10; ++l) {
        Physics::IgnoreLayerCollision(Layer::Effects, l, true);
        Physics::IgnoreLayerCollision(Layer::UI, l, true);
    }
    Physics::IgnoreLayerCollision(Layer::Effects, Layer::Enemy, false);  // blast discs
    Physics::IgnoreLayerCollision(Layer::Sensor, Layer::Sensor, true);
    Physics::IgnoreLayerCollision(Layer::Powerup, Layer::Ground, true);
    Physics::IgnoreLayerCollision(Layer::Enemy, Layer::Enemy, true);
}

}  // namespace content
