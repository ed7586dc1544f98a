#include "game/authoring/ZindleStart.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/anim/Callback.h"
#include "game/authoring/ZindleAction.h"

namespace Zindles::Assets {

namespace {
constexpr int RestartKey = 1;
// A pickup's two trees each run one step at a time; room for a few more without growing.
constexpr std::size_t BranchRoom = 8;
constexpr std::size_t MostStepsLookedAt = 64;
// How far outside the camera's view a decoration still plays: its steps move it a little.
constexpr float ViewMargin = 3;

/// How far a step of `duration` seconds is after `elapsed` seconds, as its macro counts it:
/// 1 or more once its time is up (sums of frame steps drift by a few ulps), 1 at once for a
/// length of 0 or less.
float Progress(float duration, double elapsed) {
    if (!(duration > 0)) return 1;
    constexpr double TimeSlack = 1e-7;
    if (elapsed + TimeSlack >= duration) return static_cast<float>(std::max(1.0, elapsed / duration));
    return static_cast<float>(elapsed / duration);
}
}  // namespace

void ZindleStart::Awake() {
    counters.clear();
    for (std::size_t i = 0; i < Actions.size(); ++i)
        counters.push_back(Zindles::Callback::Set([this, i] { StartTask(i); }));
    played.assign(Actions.size(), 0);
    for (std::size_t i = 0; i < Actions.size(); ++i) played[i] = AllPlayable(Actions[i]) ? 1 : 0;
    stalled.assign(Actions.size(), 0);
    ended.assign(Actions.size(), 0);
    branches.reserve(BranchRoom);
}

void ZindleStart::Start() {
    isStarted = true;
    Execute2();
}

void ZindleStart::OnEnable() {
    // The first switching on waits for Start; later ones start every tree anew, once the whole
    // tree under the starter is on again (its steps wake after it).
    if (!isStarted) return;
    CancelScheduled(RestartKey);
    Schedule([this] { Execute2(); }, 0, 0, RestartKey);
}

void ZindleStart::OnDisable() {
    StopAllRoutines();
    branches.clear();
}

void ZindleStart::Execute2() {
    for (std::size_t i = 0; i < Actions.size(); ++i) StartTask(i);
}

bool ZindleStart::Plays(std::size_t action) const {
    return action < played.size() && played[action] != 0;
}

void ZindleStart::StartTask(std::size_t action) {
    if (!IsActiveAndEnabled() || action >= Actions.size()) return;
    ZindleAction* root = Actions[action];
    if (!root || !root->IsActiveAndEnabled()) return;
    if (Plays(action)) {
        StartPlaying(action);
        return;
    }
    std::shared_ptr<Zindles::Callback> counter = CounterFor(action);
    root->StartRoutine(root->Execute(std::move(counter)));
}

std::shared_ptr<Zindles::Callback> ZindleStart::CounterFor(std::size_t action) {
    std::shared_ptr<Zindles::Callback>& own = counters[action];
    // Idle (the tree ended, or never ran), or held by no pass any more (its steps were stopped):
    // the tree's own counter serves again and nothing is made during play.
    if (own->Count() == 0) return own;
    if (own.use_count() == 1) {
        own->Forget();
        return own;
    }
    // A pass of the tree is still under way: the new pass counts apart from it.
    return Zindles::Callback::Set([this, action] { StartTask(action); });
}

// ---- trees the starter plays ---------------------------------------------------------------

bool ZindleStart::AllPlayable(const ZindleAction* root) {
    // Steps may join again further down, or loop back: each is looked at once, and a tree
    // too large to look through is left to the steps' routines.
    const ZindleAction* seen[MostStepsLookedAt];
    std::size_t count = 0, next = 0;
    if (!root) return false;
    seen[count++] = root;
    while (next < count) {
        const ZindleAction* step = seen[next++];
        if (!step->PlayedByStarter()) return false;
        for (const ZindleAction* after : step->Next) {
            if (!after || std::find(seen, seen + count, after) != seen + count) continue;
            if (count == MostStepsLookedAt) return false;
            seen[count++] = after;
        }
    }
    return true;
}

void ZindleStart::StartPlaying(std::size_t tree) {
    // A pass started anew replaces the one under way.
    branches.erase(std::remove_if(branches.begin(), branches.end(),
                                  [tree](const Branch& b) { return b.Tree == tree; }),
                   branches.end());
    stalled[tree] = 0;
    lastPlayed = engine::Time::NowPrecise();
    Begin(Actions[tree], tree, lastPlayed);
}

void ZindleStart::Begin(ZindleAction* step, std::size_t tree, double now) {
    Branch b;
    b.Step = step;
    b.Tree = tree;
    b.Started = now;
    b.From = step->PlayFrom();
    // As a step's routine does on its start: a length of 0 shows its end at once.
    if (step->EndsAFrameAfterItsEnd() && !(step->Duration > 0)) {
        step->PlayAt(b.From, 1);
        b.Reached = true;
    }
    branches.push_back(b);
}

bool ZindleStart::Advance(Branch& b, double now) {
    ZindleAction* step = b.Step.Get();
    if (b.Reached) return true;
    const float p = Progress(step->Duration, now - b.Started);
    if (!step->EndsAFrameAfterItsEnd()) return p >= 1;
    step->PlayAt(b.From, p);
    b.Reached = p >= 1;
    return false;
}

bool ZindleStart::TreeUnderWay(std::size_t tree) const {
    return std::any_of(branches.begin(), branches.end(),
                       [tree](const Branch& b) { return b.Tree == tree; });
}

bool ZindleStart::OutOfView() const {
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera) return false;  // nothing shows the world: it plays as ever
    const engine::WorldRect view = camera->VisibleRect();
    const engine::Vec2 at = GetEntity().Position().xy();
    return at.x < view.Min.x - ViewMargin || at.x > view.Max.x + ViewMargin ||
           at.y < view.Min.y - ViewMargin || at.y > view.Max.y + ViewMargin;
}

void ZindleStart::LateUpdate() {
    const double now = engine::Time::NowPrecise();
    const double since = now - lastPlayed;
    lastPlayed = now;
    if (branches.empty()) return;
    // A decoration no one can see waits where it is: its steps' clocks stand still until the
    // camera comes to it, and it goes on from there.
    if (OutOfView()) {
        for (Branch& b : branches) b.Started += since;
        return;
    }
    std::fill(ended.begin(), ended.end(), 0);
    // The branches under way as the pass begins; the steps that follow an ended one join
    // behind them and are first shown at their start, as a step's routine shows itself.
    const std::size_t count = branches.size();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Branch b = branches[i];
        ZindleAction* step = b.Step.Get();
        if (!step || !step->IsActiveAndEnabled()) {
            stalled[b.Tree] = 1;  // as a step's stopped routine, it keeps the tree from restarting
            continue;
        }
        if (!Advance(b, now)) {
            branches[kept++] = b;
            continue;
        }
        ended[b.Tree] = 1;
        for (ZindleAction* after : step->Next)
            if (after && after->IsActiveAndEnabled()) Begin(after, b.Tree, now);
    }
    branches.erase(branches.begin() + static_cast<std::ptrdiff_t>(kept),
                   branches.begin() + static_cast<std::ptrdiff_t>(count));
    for (std::size_t tree = 0; tree < ended.size(); ++tree)
        if (ended[tree] && !stalled[tree] && !TreeUnderWay(tree)) StartTask(tree);
}

}  // namespace Zindles::Assets
