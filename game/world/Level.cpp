#include "game/world/Level.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/audio/AudioBus.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/platform/Analytics.h"
#include "engine/ui/UiText.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/Enemy.h"
#include "game/goals/AirShots.h"
#include "game/goals/Combos.h"
#include "game/goals/EnemiesHit.h"
#include "game/goals/EnemiesKilled.h"
#include "game/goals/FlyingEnemiesKilled.h"
#include "game/goals/GoalViewer.h"
#include "game/goals/HeadShots.h"
#include "game/goals/OneLife.h"
#include "game/goals/ShieldEnemiesKilled.h"
#include "game/goals/ShooterEnemiesKilled.h"
#include "game/world/PlatformConnector.h"

namespace {

using engine::Analytics;
using goals::AbstractGoal;
using GoalPtr = std::unique_ptr<AbstractGoal>;

template <class G, class... Args>
GoalPtr Make(Args... args) {
    return std::make_unique<G>(args...);
}
GoalPtr Alone(GoalPtr goal) {
    return std::make_unique<goals::OneLife>(std::move(goal));
}

/// Every level's goal, by level number; level 0 has none.
std::vector<GoalPtr> GoalTable() {
    using namespace goals;
    std::vector<GoalPtr> t;
    t.push_back(nullptr);
    t.push_back(Make<EnemiesHit>(3, DamageType::Dash));                // 1
    t.push_back(Make<EnemiesHit>(3, DamageType::Projectile));          // 2
    t.push_back(Make<EnemiesKilled>(5));                               // 3
    t.push_back(Make<ShieldEnemiesKilled>(3));                         // 4
    t.push_back(Make<Combos>(1, 2));                                   // 5
    t.push_back(Make<EnemiesKilled>(10));                              // 6
    t.push_back(Make<AirShots>(15));                                   // 7
    t.push_back(Alone(Make<EnemiesHit>(10, DamageType::Projectile)));  // 8
    t.push_back(Make<ShieldEnemiesKilled>(7));                         // 9
    t.push_back(Make<Combos>(3, 2));                                   // 10
    t.push_back(Make<EnemiesKilled>(15));                              // 11
    t.push_back(Make<HeadShots>(15));                                  // 12
    t.push_back(Make<FlyingEnemiesKilled>(5));                         // 13
    t.push_back(Alone(Make<EnemiesKilled>(5)));                        // 14
    t.push_back(Make<Combos>(1, 3));                                   // 15
    t.push_back(Make<EnemiesKilled>(20));                              // 16
    t.push_back(Make<FlyingEnemiesKilled>(10));                        // 17
    t.push_back(Alone(Make<ShieldEnemiesKilled>(5)));                  // 18
    t.push_back(Make<EnemiesKilled>(25));                              // 19
    t.push_back(Make<Combos>(3, 3));                                   // 20
    t.push_back(Make<EnemiesKilled>(25));                              // 21
    t.push_back(Alone(Make<HeadShots>(12)));                           // 22
    t.push_back(Make<Combos>(1, 4));                                   // 23
    t.push_back(Make<ShooterEnemiesKilled>(10));                       // 24
    t.push_back(Alone(Make<AirShots>(30)));                            // 25
    t.push_back(Make<EnemiesKilled>(25));                              // 26
    t.push_back(Make<EnemiesHit>(8, DamageType::FireflyLink));         // 27
    t.push_back(Alone(Make<FlyingEnemiesKilled>(10)));                 // 28
    t.push_back(Make<HeadShots>(20));                                  // 29
    t.push_back(Make<Combos>(2, 4));                                   // 30
    t.push_back(Make<EnemiesKilled>(30));                              // 31
    return t;
}

bool InTutorial() {
    return GameplayManager::Inst && GameplayManager::Inst->TutorialMode;
}
bool InInfinityMode() {
    return GameplayManager::Inst && GameplayManager::Inst->InfinityMode;
}

}  // namespace

Level::Level() : levelGoals(GoalTable()) {}

Level::~Level() = default;

// ---- difficulty ----------------------------------------------------------------------------

int Level::EnemyHealth() const {
    if (InTutorial()) return 1;
    return 7 * Current + 20;
}

int Level::EnemyKunaiSpeed() const {
    return std::min(3 * Current / 2 + 30, 100);
}

float Level::EnemyAttackDelay() const {
    return engine::Lerp(0.5f, 0.0f, engine::Clamp01(static_cast<float>(Current) / 30));
}

// ---- goals ---------------------------------------------------------------------------------

goals::AbstractGoal* Level::GoalOf(std::int32_t level) const {
    const std::int32_t index = std::clamp(level, 1, LastGoalLevel);
    return levelGoals[static_cast<std::size_t>(index)].get();
}

goals::AbstractGoal* Level::RegisterCurrentGoals(bool infinity) {
    goals::AbstractGoal* goal = infinity ? &InfinityGoal : GoalOf(Current);
    if (goals::GoalViewer::Inst) goals::GoalViewer::Inst->Register(goal);
    return goal;
}

bool Level::OwnsGoal(const goals::AbstractGoal* goal) const {
    if (!goal) return false;
    if (goal == &InfinityGoal) return true;
    return std::any_of(levelGoals.begin(), levelGoals.end(),
                       [goal](const auto& g) { return g.get() == goal; });
}

std::vector<std::string> Level::UncompletableGoals(const std::vector<enemy::Enemy*>& enemies) {
    // A table of its own, so the goals a running level has registered are never touched.
    const std::vector<GoalPtr> table = GoalTable();
    std::vector<std::string> errors;
    for (std::size_t n = 1; n < table.size(); ++n) {
        AbstractGoal* goal = table[n].get();
        if (auto* alone = dynamic_cast<goals::OneLife*>(goal)) goal = &alone->Wrapped();
        auto* kills = dynamic_cast<goals::EnemiesKilled*>(goal);
        // Any kill counts for the plain kind: only the kinds that pick their enemies can fail.
        if (!kills || typeid(*kills) == typeid(goals::EnemiesKilled)) continue;
        bool changed = false;
        auto watch = kills->OnChange.SubscribeScoped([&changed] { changed = true; });
        for (enemy::Enemy* e : enemies)
            if (e && e->StartingLevel <= static_cast<int>(n)) kills->EnemyKilled(*e);
        if (!changed)
            errors.push_back("Error at level " + std::to_string(n) + ", " + kills->Kind() +
                             " cannot be completed");
    }
    return errors;
}

// ---- progress ------------------------------------------------------------------------------

void Level::UpdateLevelText() {
    if (LevelText) LevelText->Text = std::to_string(Current);
    RegisterCurrentGoals(false);
}

bool Level::IncrementMaxLevel() {
    if (InTutorial()) {
        Analytics::LogEvent(Analytics::TutorialComplete);
        return true;
    }
    Analytics::LogEvent(Analytics::LevelEnd, {{Analytics::LevelParam, Current}});
    // The last level there is can be won again, but leads nowhere further.
    if (Current < HighestLevel) ++Current;
    bool saved = true;
    if (Current > Max) {
        Max = Current;
        saved = SaveMax();
        if (saved) Analytics::LogEvent(Analytics::LevelUp, {{Analytics::LevelParam, Current}});
    }
    // The label follows the numbers in memory even when the file could not: the level the player
    // is offered next must be the one shown.
    UpdateLevelText();
    return saved;
}

bool Level::SaveMax() {
    // Read the file again rather than trusting memory: --level may have set a lower number for
    // this run only, and a win must never write less than the file holds.
    const SavedGame onFile = dataSaver.Load(SavedGame{});
    // A number out of range on file was read as level 1, so it is no highest level to keep.
    if (onFile.Level >= Max && onFile.Level <= HighestLevel) return true;
    if (dataSaver.Save(SavedGame{Max})) return true;
    engine::Log::Error("Level: the highest level, ", Max, ", is kept for this run only");
    return false;
}

void Level::IncrementLevel() {
    if (Current >= Max) return;
    ++Current;
    engine::AudioBus::Post("ui_skillnext", EntityPtr());
    UpdateLevelText();
}

void Level::DecrementLevel() {
    if (Current <= 1) return;
    --Current;
    engine::AudioBus::Post("ui_skillnext", EntityPtr());
    UpdateLevelText();
}

void Level::OverrideLevel(std::int32_t level) {
    Current = Max = std::clamp(level, 1, HighestLevel);
    UpdateLevelText();
}

// ---- engine calls --------------------------------------------------------------------------

void Level::Awake() {
    MonoSingleton::Awake();
    // On creation, so that the command line's --level, applied once the scene is built, is not
    // undone by this first load.
    std::int32_t saved = dataSaver.Load(SavedGame{}).Level;
    if (saved < 1 || saved > HighestLevel) {
        engine::Log::Error(SaveFile, " holds level ", saved, ", which there is not; starting at 1");
        saved = 1;
    }
    Current = Max = saved;
}

void Level::Start() {
    UpdateLevelText();
    if (GameplayManager* gm = GameplayManager::Inst) {
        subscriptions.push_back(gm->OnPreStart.SubscribeScoped([this] { HandlePreStart(); }));
        subscriptions.push_back(gm->OnStop.SubscribeScoped([this] { HandleStop(); }));
    }
    if (PlatformConnector* chain = PlatformConnector::Inst)
        subscriptions.push_back(chain->OnNewGround.SubscribeScoped([this] { HandleNewGround(); }));
}

void Level::OnDestroy() {
    subscriptions.clear();
    // The viewer must not be left holding a goal that goes with this component.
    if (goals::GoalViewer* viewer = goals::GoalViewer::Inst; viewer && OwnsGoal(viewer->Goal()))
        viewer->Clear();
    MonoSingleton::OnDestroy();
}

// ---- play moments --------------------------------------------------------------------------

void Level::HandlePreStart() {
    if (InInfinityMode()) {
        Analytics::LogEvent(Analytics::GameStart);
        Current = InfinityStartLevel;
    } else {
        Analytics::LogEvent(Analytics::LevelStart, {{Analytics::LevelParam, Current}});
    }
}

void Level::HandleNewGround() {
    // Only during the endless run: the menu platform appended after it must not raise the number
    // that was just put back to the highest level.
    const GameplayManager* gm = GameplayManager::Inst;
    if (!gm || !gm->InfinityMode || !gm->GameInProgress) return;
    if (Current <= HighestLevel - InfinityLevelStep) Current += InfinityLevelStep;
}

void Level::HandleStop() {
    if (InInfinityMode()) {
        Current = Max;
        UpdateLevelText();
    }
    if (goals::GoalViewer::Inst) goals::GoalViewer::Inst->Clear();
}
