/*
 * Turns a marker each frame and, once activated, plays a flare chain that Awake builds once. The
 * activated flag speeds up the turning and blocks a second flare; done, set by the chain's last
 * step, stops the turning. OnEnable clears both, so the same marker can flare again.
 */
#include "game/fireflies/LightMarker.h"

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/RendererComponent.h"
#include "game/anim/Chain.h"
#include "game/anim/Fade.h"
#include "game/combat/AimedScale.h"

LightMarker::LightMarker() = default;
LightMarker::~LightMarker() = default;

void LightMarker::Awake() {
    renderer = GetEntity().GetComponent<engine::RendererComponent>();
    swell = std::make_shared<AimedScale>();
    fade = Zindles::Fade::To(0, 0)->Using<engine::RendererComponent>();
    flare =
        Zindles::Chain::Sequence({Zindles::Chain::Spawn({swell, fade}), [this] { done = true; }});
}

void LightMarker::OnEnable() {
    activated = false;
    done = false;
    if (renderer) renderer->MaterialColor = {1, 1, 1, 1};
    StartingScale = GetEntity().LocalScale();
}

void LightMarker::OnDisable() {
    GetEntity().SetLocalScale(StartingScale);
}

void LightMarker::Update() {
    if (done) return;
    const float dt = Realtime ? engine::Time::UnscaledDelta() : engine::Time::Delta();
    // At the default 90 degrees per second, the flare turns at 360.
    const float speed = static_cast<float>(DegreesPerSecond) * (activated ? FlareSpin : 1.0f);
    engine::Entity& e = GetEntity();
    e.SetLocalRotation(e.LocalRotation() + dt * speed);
}

void LightMarker::Activate(float duration) {
    if (activated) return;
    activated = true;
    // Read again because the scale may have changed since OnEnable; OnDisable restores this newer
    // value.
    StartingScale = GetEntity().LocalScale();
    swell->Aim(StartingScale, StartingScale * FlareGrowth, duration);
    fade->For(duration);
    flare->Start(*this);
}
