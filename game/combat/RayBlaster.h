#pragma once
// RayBlaster: a straight beam from one point to another that thins out and disappears. It deals
// no damage; it shows dash strikes, firefly link strikes and firefly charges.
//
// The beam's template is drawn one world unit long from its pivot to the right and one unit
// thick, so a horizontal scale equal to a distance makes it span that distance.
#include <memory>

#include "engine/core/Math.h"
#include "game/persistence/BaseResourceCache.h"

namespace engine {
class RendererComponent;
}  // namespace engine
namespace Zindles {
class Macro;
}  // namespace Zindles
class AimedScale;

class RayBlaster : public BaseResourceCache<RayBlaster> {
public:
    static constexpr const char* TypeName = "RayBlaster";

    RayBlaster();
    ~RayBlaster() override;

    /// Draws the beam; its material colour is the beam's colour. The entity's own renderer when
    /// left empty.
    engine::RendererComponent* Renderer = nullptr;

    /// A running beam from `pos` to `target` that keeps its length and thins from `size` to
    /// nothing in `duration` seconds, then goes back to the pool (null without the pool or the
    /// template).
    static RayBlaster* Create(engine::Vec2 pos, engine::Vec2 target, engine::Color color,
                              float duration, float size);

    void Awake() override;

private:
    void Shoot(engine::Vec2 pos, engine::Vec2 target, engine::Color color, float duration,
               float size);

    std::shared_ptr<AimedScale> thinning;
    std::shared_ptr<Zindles::Macro> sequence;
};
