/*
 * Offers the scale step as a macro for a routine, and as PlayFrom and PlayAt for ZindleStart when
 * every step of the tree allows it.
 */
#include "game/authoring/ZindleScale.h"

#include "engine/core/Entity.h"
#include "game/anim/Scale.h"

namespace Zindles::Assets {

std::shared_ptr<Zindles::Macro> ZindleScale::BuildMacro() {
    return Zindles::Scale::To(Target, Duration)->Realtime(Realtime);
}

engine::Vec3 ZindleScale::PlayFrom() const {
    return GetEntity().LocalScale();
}

void ZindleScale::PlayAt(engine::Vec3 from, float progress) {
    GetEntity().SetLocalScale(Toward(from, Target, progress));
}

}  // namespace Zindles::Assets
