#include "game/world/Ground.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "game/persistence/Cacher.h"
#include "game/ui/PresentationMode.h"
#include "game/world/SetupCollection.h"

void Ground::Awake() {
    sr = GetEntity().GetComponent<engine::SpriteRenderer>();
}

void Ground::OnEnable() {
    // Pooled platforms are placed before they wake, so the placement read here is the new one.
    const engine::Vec2 leftEnd = GetEntity().Position().xy();
    const float width = sr ? sr->Bounds().Size().x : 0.0f;
    endPosition = leftEnd + engine::Vec2{width, 0} + EndOffset;
}

void Ground::SetupEnemies() {
    // The attract sequence glides over an empty course.
    if (!SetupList || !Cacher::Inst || PresentationMode::Enabled) return;
    engine::Template* setup = SetupList->GetNext();
    if (!setup) return;
    engine::Entity& platform = GetEntity();
    // As a child the setup goes back to the pool together with the platform.
    Cacher::Inst->Reuse<MonoCache>(setup, platform.Position(), platform.Rotation(), &platform);
}
