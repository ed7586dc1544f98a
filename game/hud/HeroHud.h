#pragma once
// HeroHud: what the player needs to see of the hero during a run: its fireflies (its lives) and
// the air dashes it has left before it lands. Shown from a run's start; after a run it lingers
// a moment, so the last firefly's loss is seen before the screen clears.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class PipRow;

class HeroHud : public engine::Component {
public:
    /// Seconds of real time the display stays after a run ends.
    static constexpr float LingerSeconds = 2.5f;

    // settings
    engine::Handle<PipRow> Lives;
    engine::Handle<PipRow> Dashes;
    /// What shows during a run (a child, so this keeps counting while it is hidden).
    engine::Handle<engine::Entity> Panel;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Begin();
    /// Counts afresh: what the hero has now is all it has had this run.
    void Settle();
    void Refresh();

    int mostLives = 0;  // the most fireflies of this run: the sockets shown
    int shownLives = -1;
    int shownDashes = -1;
    int shownDashMax = -1;
    float lingerLeft = 0;
    bool inPlay = false;
    bool settling = false;  // the run's first frame is still to come
    std::vector<engine::Subscription> subscriptions;
};
