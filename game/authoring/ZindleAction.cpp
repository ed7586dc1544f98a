#include "game/authoring/ZindleAction.h"

#include "engine/core/Entity.h"
#include "game/anim/Callback.h"
#include "game/anim/Macro.h"

namespace Zindles::Assets {

void ZindleAction::Awake() {
    Macro = BuildMacro();
}

void ZindleAction::OnDisable() {
    StopAllRoutines();
}

engine::Routine ZindleAction::Execute(std::shared_ptr<Zindles::Callback> counter) {
    if (counter) counter->Retain();
    if (Macro) co_await StartRoutine(Macro->Routine(*this));
    // The successors retain the counter in their first step, before this one lets go of it,
    // so the counter comes back to 0 only when the last branch has ended.
    for (ZindleAction* next : Next)
        if (next && next->IsActiveAndEnabled()) next->StartRoutine(next->Execute(counter));
    if (counter) counter->Release();
}

engine::Vec3 ZindleAction::Toward(engine::Vec3 from, engine::Vec3 to, float progress) {
    if (progress >= 1) return to;
    if (!(progress > 0)) return from;
    return from + (to - from) * progress;
}

void ZindleAction::RunAction(std::shared_ptr<Zindles::Callback> counter) {
    StartRoutine(Execute(std::move(counter)));
}

}  // namespace Zindles::Assets
