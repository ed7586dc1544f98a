#pragma once
// ZindleAction: one authored animation step (a fade, a move, a scale or a wait) on the entity it
// animates. Steps are linked into trees through Next: when a step ends, each of its successors
// starts on its own entity, side by side. A shared counter (Callback) follows a whole tree, so
// the starter hears when every branch has ended.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace Zindles {
class Callback;
class Macro;
}  // namespace Zindles

namespace Zindles::Assets {

class ZindleAction : public engine::Component {
public:
    /// The step's macro, built by the kind of step when it wakes.
    std::shared_ptr<Zindles::Macro> Macro;
    /// A label for the author.
    std::string Name;
    /// The steps that start when this one ends.
    std::vector<ZindleAction*> Next;
    /// Seconds the step lasts.
    float Duration = 1;
    /// Runs on real time (through a pause) instead of game time.
    bool Realtime = false;

    /// This step, then its successors, as a routine of this step's component; `counter` (may be
    /// empty) is held from the step's start until its end.
    engine::Routine Execute(std::shared_ptr<Zindles::Callback> counter);
    /// Starts Execute(counter) on this step's component.
    void RunAction(std::shared_ptr<Zindles::Callback> counter);

    void Awake() override;
    void OnDisable() override;

    // A step of a plain kind (a move, a scale, a wait on game time) can be played by its
    // starter once a frame instead of by a routine of its own; see ZindleStart.
    /// Whether the starter may play this step itself.
    virtual bool PlayedByStarter() const { return false; }
    /// The value the step changes, as it stands now (where a played pass starts from).
    virtual engine::Vec3 PlayFrom() const { return {}; }
    /// Shows the step a fraction `progress` of the way (0 to 1, clamped) from `from`.
    virtual void PlayAt(engine::Vec3 from, float progress) {}
    /// A step that carries a value re-applies it once a frame, and ends the frame after the
    /// one that reached its end; a wait ends as soon as its time is up.
    virtual bool EndsAFrameAfterItsEnd() const { return true; }

protected:
    /// The value a fraction `progress` of the way from `from` to `to` (clamped), exactly `to`
    /// at the end: what the step's macro shows at the same point.
    static engine::Vec3 Toward(engine::Vec3 from, engine::Vec3 to, float progress);
    /// The step's macro, from its settings.
    virtual std::shared_ptr<Zindles::Macro> BuildMacro() = 0;
};

}  // namespace Zindles::Assets
