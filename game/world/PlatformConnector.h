#pragma once
// PlatformConnector: keeps the short chain of platforms the hero runs on. It drops the leftmost
// platform once the one after it has left the view and appends a random successor at the right
// end; it lets enemies onto the platforms ahead when a run starts, and swaps in the menu platform
// when a run ends.
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class Template;
}
class Ground;
class StartingGround;

class PlatformConnector : public MonoSingleton<PlatformConnector> {
public:
    /// How often the chain checks whether it must advance, in seconds of game time.
    static constexpr float UpdateInterval = 0.25f;
    /// Platforms that begin closer than this to the view's right edge get no enemies at start.
    static constexpr float EnemyMargin = 10.0f;

    // settings
    /// Length of the chain laid out when a run is prepared, the initial platform included.
    int GroundBlocks = 3;
    /// Templates of the ordinary platforms; the first one is the chain's first "current" one.
    std::vector<engine::Template*> Grounds;
    /// The platform the hero stands on before a run; after each run, that run's menu platform.
    engine::Handle<StartingGround> InitialPlatform;
    /// Swapped in when a run ends (a StartingGround template).
    engine::Template* MenuGround = nullptr;
    /// The single platform appended for the tutorial.
    engine::Template* TutorialGround = nullptr;

    /// Raised after every platform appended at the right end.
    engine::Event<> OnNewGround;

    PlatformConnector();

    // the chain (each takes a template that overrides the random choice, or null)
    Ground* CreateNextPlatform(engine::Template* override = nullptr);
    Ground* MovePlatformForward(engine::Template* override = nullptr);
    Ground* ReplaceFirstPlatform(engine::Template* replacement);
    Ground* ReplaceLastPlatform(engine::Template* replacement);
    /// The periodic check that advances the chain.
    void DelayedUpdate();

    /// The chain, left to right. Pooled platforms, so held by handle: one that went back to
    /// the pool behind the chain's back drops out of it instead of being walked on.
    const std::vector<engine::Handle<Ground>>& Platforms() const { return platformHistory; }

    void Start() override;
    void OnDestroy() override;

private:
    // play moments
    void HandlePreStart();
    void HandleStart();
    void HandleStop();

    engine::Template* PickSuccessor() const;
    Ground* Append(engine::Template* tpl);
    Ground* ReplaceAt(std::size_t index, engine::Template* replacement);
    void DropGone();

    std::unordered_map<engine::Template*, std::vector<engine::Template*>> nextGroundsMap;
    std::vector<engine::Handle<Ground>> platformHistory;
    engine::Template* currentGround = nullptr;
    bool enableEnemies = false;
    std::vector<engine::Subscription> playSubscriptions;  // OnPreStart, OnStart, OnStop
};
