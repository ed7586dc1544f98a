#include "game/enemy/AggroDetection.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/physics/CircleCollider.h"
#include "game/core/IActor.h"
#include "game/util/ComponentHelper.h"
#include "game/world/Level.h"

void AggroDetection::Awake() {
    if (Collider) originalRadius = Collider->Radius();
    // Room for a crowd once, so arrivals in a busy fight never grow the list on the heap.
    inRange.reserve(Room);
}

void AggroDetection::OnEnable() {
    if (!Collider) return;
    // From the authored radius every time, so a reused enemy never grows twice.
    if (AdditionalRangePerLevel > 0) {
        const int level = Level::Inst ? Level::Inst->Current : 1;
        Collider->SetRadius(originalRadius + AdditionalRangePerLevel * static_cast<float>(level));
    }
    Collider->SetEnabled(true);
}

void AggroDetection::OnDisable() {
    // Whoever was inside is forgotten without a word: the range itself went away.
    inRange.clear();
    if (Collider) Collider->SetEnabled(false);
}

IActor* AggroDetection::ActorOf(engine::Collider& other) const {
    if (other.GetEntity().Tag() != TargetTag) return nullptr;
    return Zindles::ComponentHelper::GetComponentInParentOrSelf<IActor>(other);
}

void AggroDetection::OnTriggerEnter(engine::Collider& other) {
    IActor* actor = ActorOf(other);
    if (!actor) return;
    DropGone();
    inRange.push_back({dynamic_cast<engine::Component*>(actor), actor, &other});
    Enter.Raise(*actor);
}

void AggroDetection::OnTriggerExit(engine::Collider& other) {
    if (other.GetEntity().Tag() != TargetTag) return;
    DropGone();
    IActor* actor = ActorOf(other);
    if (!actor) {
        // Its owner went inactive (back to the pool) before the range heard it leave.
        std::erase_if(inRange, [&other](const Arrival& a) { return a.Through == &other; });
        return;
    }
    auto it = std::find_if(inRange.begin(), inRange.end(),
                           [actor](const Arrival& a) { return a.Actor == actor; });
    if (it == inRange.end()) return;
    inRange.erase(it);
    Exit.Raise(*actor);
}

void AggroDetection::DropGone() {
    std::erase_if(inRange, [](const Arrival& a) { return !a.Live(); });
}

std::size_t AggroDetection::InRangeCount() const {
    return static_cast<std::size_t>(
        std::count_if(inRange.begin(), inRange.end(), [](const Arrival& a) { return a.Live(); }));
}

IActor* AggroDetection::InRangeAt(std::size_t i) const {
    for (const Arrival& a : inRange) {
        if (!a.Live()) continue;
        if (i == 0) return a.Actor;
        --i;
    }
    return nullptr;
}

bool AggroDetection::Contains(const IActor& actor) const {
    return std::any_of(inRange.begin(), inRange.end(),
                       [&actor](const Arrival& a) { return a.Live() && a.Actor == &actor; });
}
