#include "game/goals/GoalViewer.h"

#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/core/GameplayManager.h"
#include "game/goals/AbstractGoal.h"
#include "game/goals/OneLife.h"

namespace goals {

void GoalViewer::Awake() {
    MonoSingleton::Awake();
    // Found on creation rather than before the first frame: the level registers its goal in its
    // own first frame, which may come before this one's.
    for (engine::Entity* child : GetEntity().Children()) {
        std::vector<engine::UiText*> texts;
        child->GetComponentsInChildren(texts, true);
        for (engine::UiText* t : texts)
            if (t != Title) {
                text = t;
                break;
            }
        if (text) break;
    }
}

void GoalViewer::Start() {
    GetEntity().SetActive(false);
    stats.Listen();
    GameplayManager* gm = GameplayManager::Inst;
    if (!gm) return;
    playSubscriptions.push_back(gm->OnPreStart.SubscribeScoped([this] { stats.Reset(); }));
    playSubscriptions.push_back(gm->OnStart.SubscribeScoped([this] {
        playGoal = goal;
        const GameplayManager* gm = GameplayManager::Inst;
        GetEntity().SetActive(!(gm && gm->TutorialMode));
    }));
    playSubscriptions.push_back(
        gm->OnStop.SubscribeScoped([this] { GetEntity().SetActive(false); }));
}

void GoalViewer::OnDestroy() {
    Clear();
    playSubscriptions.clear();
    stats.StopListening();
    MonoSingleton::OnDestroy();
}

void GoalViewer::Register(AbstractGoal* g) {
    Clear();
    if (!g) return;
    goal = g;
    g->Start();
    goalChange = g->OnChange.SubscribeScoped([this] { UpdateView(); });
    UpdateView();
}

void GoalViewer::Clear() {
    if (!goal) return;
    goalChange.Release();
    goal->Stop();
    if (goal == playGoal) {
        // The run's goal as it stood when it was stopped, kept for whoever asks after the run.
        played = Describe(*goal);
        playGoal = nullptr;
    }
    goal = nullptr;
}

std::string GoalViewer::TitleOf(const AbstractGoal& g) {
    // "1 Life" alone would not say what to do with it.
    if (const auto* alone = dynamic_cast<const OneLife*>(&g))
        return alone->Wrapped().Name() + ", " + g.Name();
    return g.Name();
}

GoalViewer::Report GoalViewer::Describe(const AbstractGoal& g) {
    return {true, g.Kind(), g.GetText(), g.CurrentCount, g.GoalCount, g.Complete()};
}

GoalViewer::Report GoalViewer::PlayReport() const {
    if (playGoal) return Describe(*playGoal);
    if (played.Any) return played;
    return goal ? Describe(*goal) : Report{};
}

float GoalViewer::ProgressOf(std::int32_t count, std::int32_t target) {
    // The endless goal's target is the largest count there is: its bar would never move.
    if (target <= 0 || target == std::numeric_limits<std::int32_t>::max()) return 0;
    const float share = static_cast<float>(count) / static_cast<float>(target);
    return share < 0 ? 0 : (share > 1 ? 1 : share);
}

void GoalViewer::UpdateView() {
    if (!goal) return;
    if (text) text->Text = goal->GetText();
    if (Title) Title->Text = TitleOf(*goal);
    if (Bar) Bar->FillAmount = ProgressOf(goal->CurrentCount, goal->GoalCount);
    if (!goal->Complete()) return;
    GameplayManager* gm = GameplayManager::Inst;
    // The tutorial ends with its own last lesson; a level goal left listening from the menu must
    // not cut it short.
    if (!gm || gm->TutorialMode) return;
    engine::Log::Info("All goals have been met");
    gm->EndGame(true);
}

}  // namespace goals
