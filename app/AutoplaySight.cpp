#include "app/AutoplaySight.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/physics/Collider.h"
#include "game/combat/Cage.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/EnemyActor.h"
#include "game/enemy/FaceHero.h"
#include "game/enemy/HealthBar.h"
#include "game/world/Ground.h"
#include "game/world/PlatformConnector.h"

namespace velmora {
namespace {

// Where strikes land on a body, above the point it stands on: a standing body and a hovering
// one differ by a few tenths, which a dash's line never notices.
constexpr float ChestHeight = 1.35f;
constexpr float HeadHeight = 2.7f;
// A thorn strip hurts a little beyond its collider once the hero's own box is counted.
constexpr float ThornMargin = 0.8f;
// Room enough that looking never grows a list inside a play: a busy platform with its spores
// carries a few hundred colliders.
constexpr std::size_t Room = 1024;

}  // namespace

AutoplaySight::AutoplaySight() {
    found.reserve(Room);
    colliders.reserve(Room);
    targets.reserve(Room);
    hazards.reserve(Room);
    spans.reserve(Room);
}

void AutoplaySight::Look() {
    targets.clear();
    hazards.clear();
    spans.clear();
    LookAtPlatforms();
    std::sort(hazards.begin(), hazards.end(),
              [](const Hazard& a, const Hazard& b) { return a.From < b.From; });
}

void AutoplaySight::LookAtPlatforms() {
    const PlatformConnector* chain = PlatformConnector::Inst;
    if (!chain) return;
    const Ground* previous = nullptr;
    for (const engine::Handle<Ground>& handle : chain->Platforms()) {
        const Ground* ground = handle.Get();
        if (!ground || !ground->IsActiveAndEnabled()) continue;
        const engine::Entity& platform = ground->GetEntity();
        const engine::Vec2 start = platform.Position().xy();
        const float end = ground->EndPosition().x - ground->EndOffset.x;
        // Where one platform ends short of the next, the hero falls through.
        if (previous) {
            const float previousEnd = previous->EndPosition().x - previous->EndOffset.x;
            if (start.x > previousEnd + 0.01f)
                hazards.push_back({previousEnd, start.x, previous->EndPosition().y, true});
        }
        spans.push_back({start.x, end});
        previous = ground;
        // The enemies and cages of its setup, and its thorns.
        found.clear();
        platform.GetComponentsInChildren(found);
        for (const EnemyActor* actor : found) AddTarget(*actor);
        colliders.clear();
        platform.GetComponentsInChildren(colliders);
        for (const engine::Collider* c : colliders) {
            if (c->GetEntity().Tag() != "Thorn") continue;
            const engine::Bounds b = c->WorldBounds();
            hazards.push_back(
                {b.Min.x - ThornMargin, b.Max.x + ThornMargin, c->GetEntity().Position().y, false});
        }
    }
    // Past the last platform there is nothing yet: to the hero, a gap.
    if (previous) {
        const float end = previous->EndPosition().x - previous->EndOffset.x;
        hazards.push_back({end, end + 1000, previous->EndPosition().y, true});
    }
}

void AutoplaySight::AddTarget(const EnemyActor& actor) {
    if (!actor.IsActiveAndEnabled()) return;
    Target t;
    t.Actor = &actor;
    // Where it is drawn, which is where its colliders are.
    t.Feet = actor.GetEntity().Position().xy();
    if (const auto* cage = dynamic_cast<const Cage*>(&actor)) {
        if (cage->Rescued()) return;
        t.Cage = true;
    } else if (const auto* enemy = dynamic_cast<const enemy::Enemy*>(&actor)) {
        if (enemy->CurrentState() == enemy->Dying) return;
        if (enemy->HealthBar && !enemy->HealthBar->HasHealthLeft()) return;
        t.Shooter = enemy->Shooter;
        t.Shielder = enemy->Shielder;
        t.FacingRight = !enemy->Facing || enemy->Facing->FacingRight;
    } else {
        // The spore and its halves: struck like any enemy, no shield.
    }
    t.Chest = {t.Feet.x, t.Feet.y + ChestHeight};
    t.Head = {t.Feet.x, t.Feet.y + HeadHeight};
    targets.push_back(t);
}

const AutoplaySight::Hazard* AutoplaySight::HazardWithin(float from, float to) const {
    for (const Hazard& h : hazards)
        if (h.To >= from && h.From <= to) return &h;
    return nullptr;
}

bool AutoplaySight::GroundAt(float x) const {
    return std::any_of(spans.begin(), spans.end(),
                       [x](engine::Vec2 s) { return x >= s.x && x <= s.y; });
}

}  // namespace velmora
