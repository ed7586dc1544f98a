#pragma once
// ZindleStart: starts authored step trees and starts each again from its root as soon as all
// of its branches have ended, for as long as the starter stays on: a looping decoration built
// without code. Switched off, it starts nothing more (passes under way finish on their own
// entities); switched on again, it starts every tree afresh.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace Zindles {
class Callback;
}

namespace Zindles::Assets {

class ZindleAction;

class ZindleStart : public engine::Component {
public:
    /// The roots of the trees.
    std::vector<ZindleAction*> Actions;
    /// The author's loop flag; every tree restarts whatever it says.
    bool Loop = true;

    /// Starts every tree, in order.
    void Execute2();
    /// Starts one tree (by its place in Actions), to start again when it has ended.
    void StartTask(std::size_t action);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// The tree's counter for a new pass: its own when no pass can still hold it.
    std::shared_ptr<Zindles::Callback> CounterFor(std::size_t action);

    bool isStarted = false;
    // One counter per tree, made once: a pass that restarts its tree reuses it.
    std::vector<std::shared_ptr<Zindles::Callback>> counters;
};

}  // namespace Zindles::Assets
