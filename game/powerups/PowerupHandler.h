#pragma once
// PowerupHandler: the HUD row of running buffs. It hands out one indicator per buff (a second
// buff of a kind ends the first), keeps the row centred, and ends every buff when a run stops.
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Template;
}
class PowerupIndicator;

class PowerupHandler : public MonoSingleton<PowerupHandler> {
public:
    /// Seconds after a change of the row before it is laid out again.
    static constexpr float SortDelay = 0.01f;
    /// Buffs the row is laid out for without growing (one of each kind).
    static constexpr int MostAtOnce = 8;

    /// The indicator template.
    engine::Template* Indicator = nullptr;

    PowerupHandler();

    /// Ends a running buff of this type and hands out a fresh indicator for it.
    PowerupIndicator* Create(std::string_view type);
    /// Ends the running buffs of one type, or of every type when `type` is empty.
    void RemoveByType(std::string_view type);
    /// Puts the running indicators in a row centred on the handler.
    void SortTheChildren();
    /// An indicator of the row came or went: the row is laid out again a moment later.
    void RowChanged();

    /// The indicator spacing, the template's width.
    float Width() const { return width; }
    /// The running (or waiting) indicator of a type, or null.
    PowerupIndicator* Find(std::string_view type) const;
    /// Every indicator in use, in row order.
    const std::vector<PowerupIndicator*>& Running() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// The row's indicators in use, gathered afresh (no allocation once warm).
    void Gather() const;

    float width = 0;
    mutable std::vector<PowerupIndicator*> inUse;
    std::vector<PowerupIndicator*> ending;
    engine::Subscription stopSubscription;
};
