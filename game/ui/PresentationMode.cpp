/*
 * Begin turns the current scene into a show: it raises the flag, starts a run, hides the listed
 * objects and sends the hero gliding. Missing objects are skipped, and without a hero the rest
 * still happens.
 */
#include "game/ui/PresentationMode.h"

#include "engine/core/Entity.h"
#include "engine/core/SceneReset.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Hero.h"
#include "game/hud/FpsDisplay.h"

bool PresentationMode::Enabled = false;

namespace {
const engine::SceneReset enabledReset{[] { PresentationMode::Enabled = false; }};
}  // namespace

void PresentationMode::Begin() {
    // Set before StartGame, because Ground reads it when it places enemies.
    Enabled = true;
    if (GameplayManager* gm = GameplayManager::Inst) gm->StartGame();
    if (engine::Camera* camera = engine::Camera::Main())
        if (auto* fps = camera->GetEntity().GetComponent<FpsDisplay>()) fps->SetEnabled(false);
    for (const auto& e : DisabledObjects)
        if (engine::Entity* entity = e.Get()) entity->SetActive(false);
    Hero* hero = Hero::Inst;
    if (!hero) return;
    hero->Noop.Start();
    if (engine::Rigidbody* body = hero->Rb) {
        // Without gravity or drag, the velocity set below holds steady at the lifted height.
        body->SetGravityScale(0);
        body->SetDrag(0);
        body->SetPosition(body->Position() + engine::Vec2{0, Lift});
        body->SetVelocity({GlideSpeed, 0});
    }
}
