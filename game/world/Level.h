#pragma once
// Level: the level being played or chosen, the highest one reached (kept in "cacher.dat"), the
// goal of every level, and the difficulty dial every enemy reads (health, throwing speed, attack
// delay, which kinds may appear). In the endless mode the number starts at 8 and climbs by 2
// with every new platform, so the endless run grows harder as it goes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/MonoSingleton.h"
#include "game/goals/InfinityGoal.h"
#include "game/persistence/DataSaver.h"

namespace engine {
class UiText;
}
namespace enemy {
class Enemy;
}
namespace goals {
class AbstractGoal;
}

class Level : public MonoSingleton<Level> {
public:
    /// What "cacher.dat" holds: the highest level reached.
    struct SavedGame {
        static constexpr const char* RecordName = "SavedGame";
        std::int32_t Level = 1;
        template <class V>
        void Visit(V& v) {
            v("Level", Level);
        }
    };

    static constexpr const char* SaveFile = "cacher.dat";
    /// The highest level there is: the difficulty sums stay far from overflowing below it.
    static constexpr std::int32_t HighestLevel = 100000;
    /// Levels from here on repeat this one's goal.
    static constexpr std::int32_t LastGoalLevel = 31;
    /// The endless mode's level when it is prepared, and its climb with each new platform.
    static constexpr std::int32_t InfinityStartLevel = 8;
    static constexpr std::int32_t InfinityLevelStep = 2;

    Level();
    ~Level() override;

    // settings
    /// Shows the level number in the menu; may be empty (the menu is not built).
    engine::Handle<engine::UiText> LevelText;

    /// The level being played or chosen in the menu.
    std::int32_t Current = 1;
    /// The highest level reached.
    std::int32_t Max = 1;
    /// The endless mode's goal.
    goals::InfinityGoal InfinityGoal;

    // difficulty
    /// 1 in the tutorial; otherwise 7 per level plus 20.
    int EnemyHealth() const;
    /// How fast enemies throw: 1.5 per level plus 30, at most 100.
    int EnemyKunaiSpeed() const;
    /// Seconds between an enemy noticing the hero and attacking: 0.5 at level 0, 0 from 30 on.
    float EnemyAttackDelay() const;

    // goals
    /// The goal of a level: the table's entry, the last one's for every level beyond it.
    goals::AbstractGoal* GoalOf(std::int32_t level) const;
    /// Hands the goal of the endless mode or of the current level to the goal viewer, and
    /// returns it.
    goals::AbstractGoal* RegisterCurrentGoals(bool infinity);

    /// The content check of the goal table: for every level whose goal counts the kills of one
    /// kind of enemy only, whether some enemy that may appear by then is of that kind. One line
    /// per level that could never be won ("Error at level 13, FlyingEnemiesKilled cannot be
    /// completed"); none when every level can be.
    static std::vector<std::string> UncompletableGoals(const std::vector<enemy::Enemy*>& enemies);

    // progress
    /// After a won level: the next level becomes the current one, and the highest when it is
    /// beyond it, saved at once. False when that save did not reach the file (the numbers stay
    /// raised in memory); true otherwise, also when there was nothing to save.
    bool IncrementMaxLevel();
    /// The menu's next-level control: up to the highest level reached.
    void IncrementLevel();
    /// The menu's previous-level control: down to 1.
    void DecrementLevel();
    /// Shows Current in the label and registers its goal, so the viewer holds the level shown.
    void UpdateLevelText();
    /// Makes `level` the current and highest level in memory only (--level): the file keeps its
    /// number, and a later win never saves less than the file holds.
    void OverrideLevel(std::int32_t level);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // play moments
    void HandlePreStart();
    void HandleNewGround();
    void HandleStop();

    /// Writes Max to the file unless the file already holds as much.
    bool SaveMax();
    bool OwnsGoal(const goals::AbstractGoal* goal) const;

    DataSaver<SavedGame> dataSaver{SaveFile};
    std::vector<std::unique_ptr<goals::AbstractGoal>> levelGoals;  // by level; entry 0 empty
    std::vector<engine::Subscription> subscriptions;  // OnPreStart, OnStop, OnNewGround
};
