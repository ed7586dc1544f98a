/*
 * Builds a Move macro from the step's settings. PlayAt writes the position directly instead, and
 * gives exactly Target from progress 1 on.
 */
#include "game/authoring/ZindleMove.h"

#include "engine/core/Entity.h"
#include "game/anim/Move.h"

namespace Zindles::Assets {

std::shared_ptr<Zindles::Macro> ZindleMove::BuildMacro() {
    return Zindles::Move::To(Target, Duration)->Realtime(Realtime);
}

engine::Vec3 ZindleMove::PlayFrom() const {
    return GetEntity().LocalPosition();
}

void ZindleMove::PlayAt(engine::Vec3 from, float progress) {
    GetEntity().SetLocalPosition(Toward(from, Target, progress));
}

}  // namespace Zindles::Assets
