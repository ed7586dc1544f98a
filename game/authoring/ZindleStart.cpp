#include "game/authoring/ZindleStart.h"

#include "game/anim/Callback.h"
#include "game/authoring/ZindleAction.h"

namespace Zindles::Assets {

namespace {
constexpr int RestartKey = 1;
}  // namespace

void ZindleStart::Awake() {
    counters.clear();
    for (std::size_t i = 0; i < Actions.size(); ++i)
        counters.push_back(Zindles::Callback::Set([this, i] { StartTask(i); }));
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
}

void ZindleStart::Execute2() {
    for (std::size_t i = 0; i < Actions.size(); ++i) StartTask(i);
}

void ZindleStart::StartTask(std::size_t action) {
    if (!IsActiveAndEnabled() || action >= Actions.size()) return;
    ZindleAction* root = Actions[action];
    if (!root || !root->IsActiveAndEnabled()) return;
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

}  // namespace Zindles::Assets
