/*
 * Launches the aimed needle through the base throw, then derives the rest of the fan from the
 * velocity that throw produced.
 */
#include "game/combat/Needle.h"

#include "engine/core/Entity.h"
#include "engine/physics/Rigidbody.h"
#include "game/persistence/Cacher.h"
#include "game/util/VectorHelper.h"

void Needle::Throw(engine::Vec2 target) {
    Projectiles::Throw(target);
    if (!Cacher::Inst || !Rb) return;
    const engine::Entity& self = GetEntity();
    const engine::Vec2 velocity = Rb->Velocity();
    for (const Spread& s : Fan) {
        // This needle is the template: the pool hands out more of the kind it came from.
        auto* extra = Cacher::Inst->Reuse<Projectiles>(static_cast<const Projectiles*>(this),
                                                       self.Position(), self.Rotation(), nullptr);
        if (!extra || !extra->Rb) continue;
        CopyThrowInto(*extra);
        // With Speed 20, a 0.95 entry flies at 19 and a 0.9 entry at 18.
        extra->Rb->SetVelocity(Zindles::VectorHelper::Rotate(velocity, s.Degrees) * s.SpeedFactor);
        // These two calls repeat the end of the base throw, which the extras skip.
        extra->FaceFlightNow();
        extra->DelayedUpdate();
    }
}
