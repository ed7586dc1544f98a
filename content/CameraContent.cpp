#include "content/CameraContent.h"

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/camera/CamFollow.h"
#include "game/camera/CamShake.h"
#include "game/camera/MainCam.h"
#include "game/camera/ViewFit.h"
#include "game/hud/FpsDisplay.h"
#include "game/input/InputHandler.h"

namespace content {

namespace {
// The camera stands in front of the world plane and shows 35 units across the window's shorter
// side.
constexpr float CameraZ = -10;
// Platform tops sit near y = 0: this keeps them in the lower third, with sky above.
constexpr float CameraHeight = 7;
constexpr float CameraShortSide = 35;
// Aim this far ahead of the hero, so it runs at about a third of the view from the left and
// sees what comes.
constexpr int CameraLead = 10;
constexpr float ShakeRadius = 0.5f;
// The top of the dusk sky: a tall view goes on above the sky's picture in the same colour.
constexpr engine::Color DuskBackground{0.078f, 0.059f, 0.18f, 1};
}  // namespace

engine::Entity* BuildCamera(engine::Scene& scene) {
    engine::Entity* entity = scene.CreateEntity("MainCamera", nullptr, false);
    entity->SetTag("MainCamera");
    entity->SetPosition({0, CameraHeight, CameraZ});

    auto* camera = entity->AddComponent<engine::Camera>();
    camera->IsMain = true;
    camera->OrthographicSize = CameraShortSide * 0.5f;
    camera->BackgroundColor = DuskBackground;

    entity->AddComponent<MainCam>();
    entity->AddComponent<FpsDisplay>();  // the frame-rate readout's mark; the show switches it off
    entity->AddComponent<CamFollow>()->Offset = CameraLead;
    entity->AddComponent<CamShake>()->Magnitude = ShakeRadius;
    // Last, so it frames the camera after the others are in place.
    auto* fit = entity->AddComponent<ViewFit>();
    fit->ShortSide = CameraShortSide;
    fit->Lead = CameraLead;
    return entity;
}

engine::Entity* BuildInputHandler(engine::Scene& scene) {
    engine::Entity* entity = scene.CreateEntity("InputHandler", nullptr, false);
    entity->AddComponent<InputHandler>();
    return entity;
}

}  // namespace content
