/*
 * Treats the entity's active children that carry a PowerupIndicator as the row: lookups, endings
 * and layouts each walk the children again. Create ends a running buff of the same type, then
 * takes an indicator from the cache and parents it here. Indicators report coming and going
 * through RowChanged, which puts off the layout. Start must find the play controller and the
 * template already set, since it subscribes to the stop event and measures the spacing just once.
 */
#include "game/powerups/PowerupHandler.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/ui/UiRect.h"
#include "game/core/GameplayManager.h"
#include "game/persistence/Cacher.h"
#include "game/powerups/PowerupIndicator.h"

namespace {
/// The key of the row's pending layout.
constexpr int SortKey = 1;
}  // namespace

PowerupHandler::PowerupHandler() {
    inUse.reserve(MostAtOnce);
    ending.reserve(MostAtOnce);
}

void PowerupHandler::Awake() {
    MonoSingleton::Awake();
}

void PowerupHandler::Start() {
    if (GameplayManager* gm = GameplayManager::Inst)
        stopSubscription = gm->OnStop.SubscribeScoped([this] { RemoveByType({}); });
    else
        engine::Log::Error("PowerupHandler: no play controller; buffs would outlive a run");
    // A template without a UiRect leaves the width at 0, and the indicators then all land on the
    // same spot.
    const engine::UiRect* rect = Indicator ? Indicator->Inspect<engine::UiRect>() : nullptr;
    width = rect ? rect->Size.x : 0.0f;
}

void PowerupHandler::OnDestroy() {
    stopSubscription.Release();
    MonoSingleton::OnDestroy();
}

PowerupIndicator* PowerupHandler::Create(std::string_view type) {
    // This comes before the checks, so a running buff of the type is undone even when null is
    // returned.
    RemoveByType(type);
    if (!Cacher::Inst || !Indicator) {
        engine::Log::Error("PowerupHandler: no indicator to show a buff with");
        return nullptr;
    }
    const engine::Entity& row = GetEntity();
    auto* indicator = Cacher::Inst->Reuse<PowerupIndicator>(Indicator, row.Position(),
                                                            row.Rotation(), EntityPtr());
    if (!indicator) return nullptr;
    // A reused indicator keeps the type of its last use until this line, and RemoveByType and Find
    // match on it.
    indicator->SetType(type);
    return indicator;
}

void PowerupHandler::RemoveByType(std::string_view type) {
    // Ending a buff may start another (or give this one back): work from a list made first.
    ending.clear();
    for (engine::Entity* child : GetEntity().Children()) {
        auto* indicator = child->GetComponent<PowerupIndicator>();
        if (!indicator || !child->ActiveSelf()) continue;
        if (type.empty() || indicator->Type == type) ending.push_back(indicator);
    }
    for (PowerupIndicator* indicator : ending) indicator->Cancel();
    ending.clear();
}

PowerupIndicator* PowerupHandler::Find(std::string_view type) const {
    Gather();
    for (PowerupIndicator* indicator : inUse)
        if (indicator->Type == type) return indicator;
    return nullptr;
}

// The list is shared scratch space: the next Find, Running or SortTheChildren refills it, so copy
// what must be kept.
const std::vector<PowerupIndicator*>& PowerupHandler::Running() const {
    Gather();
    return inUse;
}

void PowerupHandler::Gather() const {
    inUse.clear();
    for (engine::Entity* child : GetEntity().Children())
        if (auto* indicator = child->GetComponent<PowerupIndicator>();
            indicator && child->ActiveSelf())
            inUse.push_back(indicator);
}

void PowerupHandler::RowChanged() {
    // Dropping the pending layout first merges a burst of changes into one pass, SortDelay after
    // the last of them.
    CancelScheduled(SortKey);
    Schedule([this] { SortTheChildren(); }, SortDelay, 0, SortKey);
}

void PowerupHandler::SortTheChildren() {
    Gather();
    const float n = static_cast<float>(inUse.size());
    for (std::size_t i = 0; i < inUse.size(); ++i) {
        // With a width of 100, three indicators stand at -100, 0 and 100, and two at -50 and 50.
        const float x = width * static_cast<float>(i) - width * 0.5f * (n - 1);
        if (auto* rect = inUse[i]->GetEntity().GetComponent<engine::UiRect>())
            rect->SetAnchoredPosition({x, 0});
        else
            inUse[i]->GetEntity().SetLocalPosition({x, 0, 0});
    }
}
