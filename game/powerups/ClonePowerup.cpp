#include "game/powerups/ClonePowerup.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/persistence/Cacher.h"
#include "game/powerups/PowerupIndicator.h"
#include "game/skills/Skills.h"

bool ClonePowerup::IsAvailable() const {
    // Without a clone to summon the buff would show a timer and do nothing.
    return CloneTemplate && Skills::CloneBuff.Enabled();
}

void ClonePowerup::Activate() {
    if (!Cacher::Inst || !CloneTemplate) return;
    // Taken before the old buff ends, so the new clone is never the one sent away.
    MonoCache* clone = Cacher::Inst->Reuse<MonoCache>(CloneTemplate, {}, 0, nullptr);
    if (!clone) return;
    PowerupIndicator* indicator = MakeIndicator(TypeName, {});
    if (!indicator) {
        clone->Disable();  // no timer to end it: a clone would stay for good
        return;
    }
    indicator->Companion = clone->EntityPtr();
    indicator->SetEndingEvent([indicator] {
        engine::Log::Info("Calling Ending Event");
        if (engine::Entity* e = indicator->Companion.Get()) e->SetActive(false);
        indicator->Companion.Reset();
    });
    indicator->Execute();
}
