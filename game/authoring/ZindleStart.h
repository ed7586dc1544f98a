#pragma once
// ZindleStart: starts authored step trees and starts each again from its root as soon as all
// of its branches have ended, for as long as the starter stays on: a looping decoration built
// without code. Switched off, it starts nothing more (passes under way finish on their own
// entities); switched on again, it starts every tree afresh.
//
// A tree made only of plain steps (moves and scales on game time, waits) is played by the
// starter itself, once a frame, from one list of the branches under way: a pickup's bob and
// swell cost no routines. Such a tree shows and times its steps as their routines would, and
// a branch whose step is switched off keeps its tree from starting again as theirs would; a
// played pass stops where it is when the starter itself is switched off. While the camera shows
// nothing of the starter's place, a played tree waits where it is, its clocks standing still,
// and goes on from there once in view.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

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
    /// Whether the starter plays that tree itself (see above).
    bool Plays(std::size_t action) const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    /// One step of a played tree under way.
    struct Branch {
        engine::Handle<ZindleAction> Step;
        std::size_t Tree = 0;
        double Started = 0;
        engine::Vec3 From;
        bool Reached = false;  // its end shown; it ends the frame after
    };

    /// The tree's counter for a new pass: its own when no pass can still hold it.
    std::shared_ptr<Zindles::Callback> CounterFor(std::size_t action);
    /// Whether every step reachable from `root` is one the starter can play.
    static bool AllPlayable(const ZindleAction* root);
    void StartPlaying(std::size_t tree);
    void Begin(ZindleAction* step, std::size_t tree, double now);
    /// Shows the branch as of `now`; true when it has ended.
    bool Advance(Branch& b, double now);
    bool TreeUnderWay(std::size_t tree) const;
    /// Whether the camera shows nothing of the starter's place (a margin around the view).
    bool OutOfView() const;

    bool isStarted = false;
    // One counter per tree, made once: a pass that restarts its tree reuses it.
    std::vector<std::shared_ptr<Zindles::Callback>> counters;
    std::vector<std::uint8_t> played;   // per tree: the starter plays it
    std::vector<std::uint8_t> stalled;  // per tree: a branch was switched off under way
    std::vector<std::uint8_t> ended;    // per tree: a branch ended in this frame's pass
    std::vector<Branch> branches;
    double lastPlayed = 0;  // game time of the last frame's turn
};

}  // namespace Zindles::Assets
