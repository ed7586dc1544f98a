#include "content/Layers.h"

#include "engine/physics/Physics.h"

namespace content {

void SetUpLayers() {
    using engine::Physics;
    Physics::ResetLayers();
    Physics::SetLayerNames({Layer::Names.begin(), Layer::Names.end()});
    // Effects and UI meet nothing but what is allowed back below; among the rest, pairs that
    // have nothing to do with each other are kept apart.
    for (int l = 0; l < Layer::Count; ++l) {
        Physics::IgnoreLayerCollision(Layer::Effects, l, true);
        Physics::IgnoreLayerCollision(Layer::UI, l, true);
    }
    Physics::IgnoreLayerCollision(Layer::Effects, Layer::Enemy, false);  // blast discs
    Physics::IgnoreLayerCollision(Layer::Sensor, Layer::Sensor, true);
    Physics::IgnoreLayerCollision(Layer::Powerup, Layer::Ground, true);
    Physics::IgnoreLayerCollision(Layer::Enemy, Layer::Enemy, true);
    // The hero runs past enemies instead of into their feet; what it meets of them is their
    // ranges and, for spores, their sting, all on the sensor layer.
    Physics::IgnoreLayerCollision(Layer::Hero, Layer::Enemy, true);
}

}  // namespace content
