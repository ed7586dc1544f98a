/*
 * Carries a pickup from its spawn to its taking and back to the pool. Awake finds the parts and
 * builds the farewell, which OnEnable makes ready for another use. The hero's touch and a delayed
 * call both end in HandleActivation, which lets one take through per use, runs the subclass's
 * Activate and starts the farewell. Subclasses get their timer from MakeIndicator.
 */
#include "game/powerups/Powerup.h"

#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"
#include "game/anim/Fade.h"
#include "game/anim/Sequence.h"
#include "game/core/GameplayManager.h"
#include "game/fireflies/LightMarker.h"
#include "game/powerups/PowerupHandler.h"
#include "game/powerups/PowerupIndicator.h"
#include "game/skills/Skills.h"

namespace {
/// Keys of the pickup's own scheduled calls.
constexpr int VanishKey = 1;
// Apart from VanishKey, so that restarting one timer leaves the other pending.
constexpr int TakeKey = 2;
}  // namespace

Powerup::Powerup() = default;
Powerup::~Powerup() = default;

void Powerup::Awake() {
    engine::Entity& e = GetEntity();
    marker = e.GetComponentInChildren<LightMarker>(true);
    // The pickup's own art, not the glow of its light marker.
    std::vector<engine::SpriteRenderer*> sprites;
    e.GetComponentsInChildren(sprites, true);
    for (engine::SpriteRenderer* sr : sprites)
        if (!spriteRenderer && (!marker || &sr->GetEntity() != marker->EntityPtr()))
            spriteRenderer = sr;
    renderer = spriteRenderer;
    rb = e.GetComponent<engine::Rigidbody>();
    // With no sprite of its own, the pickup's root entity is faded instead.
    engine::Entity* art = spriteRenderer ? spriteRenderer->EntityPtr() : EntityPtr();
    fade =
        Zindles::Fade::To(0, FadeSeconds)->Using(Zindles::Fade::Types::MaterialRenderer)->On(art);
    // Disable comes after the fade, so the pickup returns to the pool once it has faded out.
    farewell = std::make_shared<Zindles::Sequence>(
        Zindles::MacroArg::Unwrap({fade, [this] { Disable(); }}));
}

void Powerup::OnEnable() {
    // A vanishing or a late take left over from the last use must not reach this one.
    CancelScheduled();
    if (rb) rb->SetVelocity({0, 0});
    // Undoes the last farewell's fade to 0, which would leave a reused pickup invisible.
    if (renderer) renderer->MaterialColor = engine::Color{1, 1, 1, 1};
    activated = false;
}

void Powerup::OnTriggerEnter(engine::Collider& other) {
    if (other.GetEntity().Tag() == "Hero") HandleActivation();
}

const engine::Sprite* Powerup::Logo() const {
    return spriteRenderer ? spriteRenderer->Sprite : nullptr;
}

float Powerup::EffectiveDuration() const {
    return Skills::LongerBuff.Enabled() ? Duration * LongerBuffFactor : Duration;
}

void Powerup::Elevate() {
    if (rb) rb->SetVelocity({0, RiseSpeed});
    // A repeated call starts the wait for a taker afresh.
    CancelScheduled(VanishKey);
    Schedule([this] { Disable(); }, UntakenSeconds, 0, VanishKey);
}

void Powerup::HandleDelayedActivation(float delay) {
    // Written as a negation so that NaN, like zero and negative delays, activates at once.
    if (!(delay > 0)) {
        HandleActivation();
        return;
    }
    CancelScheduled(TakeKey);
    Schedule([this] { HandleActivation(); }, delay, 0, TakeKey);
}

void Powerup::HandleActivation() {
    const GameplayManager* gm = GameplayManager::Inst;
    if (activated || !gm || !gm->GameInProgress || !IsActiveAndEnabled()) return;
    activated = true;  // first: a buff that touches the pickup again must not take it twice
    // Drops the pending vanish, which could cut the farewell short, and any late take.
    CancelScheduled();
    Activate();
    if (marker) marker->Activate(FadeSeconds);
    farewell->Start(*this);
    engine::AudioBus::Post("kova_pickup", EntityPtr());
}

PowerupIndicator* Powerup::MakeIndicator(std::string_view type, std::function<void()> ending) {
    PowerupHandler* row = PowerupHandler::Inst;
    PowerupIndicator* indicator = row ? row->Create(type) : nullptr;
    // Without a row or an indicator, `ending` is dropped uncalled, so callers must handle null.
    if (!indicator) return nullptr;
    indicator->SetDuration(EffectiveDuration()).SetLogo(Logo()).SetEndingEvent(std::move(ending));
    return indicator;
}
