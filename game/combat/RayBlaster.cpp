/*
 * Stretches a pooled beam over a segment through its position, rotation and scale, then plays a
 * sequence that thins it and disables it. Create takes the instance and hands it to Shoot, which
 * relies on the animation objects Awake built.
 */
#include "game/combat/RayBlaster.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/PortableMath.h"
#include "engine/render/RendererComponent.h"
#include "game/anim/Chain.h"
#include "game/anim/DynamicMacro.h"
#include "game/combat/AimedScale.h"

RayBlaster::RayBlaster() = default;
RayBlaster::~RayBlaster() = default;

RayBlaster* RayBlaster::Create(engine::Vec2 pos, engine::Vec2 target, engine::Color color,
                               float duration, float size) {
    if (!Cacher::Inst) {
        engine::Log::Error("RayBlaster: no pool to take a beam from");
        return nullptr;
    }
    auto* ray = Cacher::Inst->Reuse<RayBlaster>(GetTemplate(), engine::Vec3(pos), 0, nullptr);
    if (ray) ray->Shoot(pos, target, color, duration, size);
    return ray;
}

void RayBlaster::Shoot(engine::Vec2 pos, engine::Vec2 target, engine::Color color, float duration,
                       float size) {
    engine::Entity& beam = GetEntity();
    // A span of (3, 4) gives a length of 5 and a turn of about 53 degrees.
    const engine::Vec2 span = target - pos;
    const float distance = span.Length();
    beam.SetPosition(engine::Vec3(pos));
    beam.SetRotation(engine::PortableMath::Atan2(span.y, span.x) * engine::Rad2Deg);
    // Set before the thinning is aimed, since that starts from the current scale.
    beam.SetLocalScale({distance, size, 1});
    if (Renderer) Renderer->MaterialColor = color;
    // The beam keeps its length and thins away.
    thinning->AimFromCurrent({distance, 0, 1}, duration);
    sequence->Start(*this);
}

void RayBlaster::Awake() {
    if (!Renderer) Renderer = GetEntity().GetComponent<engine::RendererComponent>();
    thinning = std::make_shared<AimedScale>();
    // The sequence shares the thinning object, so each Shoot re-aims it and restarts the same
    // sequence without building another.
    sequence = Zindles::Chain::Sequence({thinning, [this] { Disable(); }});
}
