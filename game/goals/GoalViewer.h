#pragma once
// GoalViewer: the on-screen goal counter. It holds the one active goal, shows its progress during
// a run and ends the run as won the moment the goal is met. Hidden outside runs and in the
// tutorial; it keeps listening while hidden, since a goal registered in the menu must be the one
// the run starts with.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/MonoSingleton.h"
#include "game/goals/PlayStats.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

namespace goals {

class AbstractGoal;

class GoalViewer : public MonoSingleton<GoalViewer> {
public:
    /// A goal's state as it stood: what the dump reports of a run's goal.
    struct Report {
        bool Any = false;  // false: no goal to report
        std::string Kind;
        std::string Text;
        std::int32_t Count = 0;
        std::int32_t Target = 0;
        bool Complete = false;
    };

    // settings
    /// Shows the goal's title beside its progress; may be left empty.
    engine::UiText* Title = nullptr;
    /// Fills with the goal's progress, read at a glance; may be left empty. An endless goal,
    /// which has no end to fill toward, leaves it empty.
    engine::UiImage* Bar = nullptr;

    /// The share of the goal met, 0 to 1; 0 for a goal that cannot be met.
    static float ProgressOf(std::int32_t count, std::int32_t target);

    /// The active goal, or null.
    AbstractGoal* Goal() const { return goal; }
    /// Makes `g` the active goal, started from 0 and shown at once.
    void Register(AbstractGoal* g);
    /// Stops the active goal and forgets it; nothing when there is none.
    void Clear();

    /// The goal of the run under way; once a run ended, that run's goal as it stood when it was
    /// stopped; before the first run, the registered goal.
    Report PlayReport() const;
    /// Hits and kills since the run began.
    const PlayStats& Stats() const { return stats; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateView();
    static Report Describe(const AbstractGoal& g);
    /// What the title label shows: the goal's name, and what a one-life goal asks for.
    static std::string TitleOf(const AbstractGoal& g);

    AbstractGoal* goal = nullptr;
    // The goal the run under way started with, and the record of the last run's goal.
    AbstractGoal* playGoal = nullptr;
    Report played;
    engine::UiText* text = nullptr;  // the first text among the viewer's children
    PlayStats stats;
    engine::Subscription goalChange;
    std::vector<engine::Subscription> playSubscriptions;  // OnPreStart, OnStart, OnStop
};

}  // namespace goals
