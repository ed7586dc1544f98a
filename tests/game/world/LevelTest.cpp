// The level progression: the numbers at start-up and after wins, the menu's controls, the
// endless climb, the goal of every level, the difficulty dial, and "cacher.dat" whatever state
// the data folder is in.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiText.h"
#include "game/core/GameplayManager.h"
#include "game/enemy/Enemy.h"
#include "game/goals/AbstractGoal.h"
#include "game/goals/GoalViewer.h"
#include "game/goals/OneLife.h"
#include "game/persistence/Cacher.h"
#include "game/persistence/DataSaverCodec.h"
#include "game/world/Ground.h"
#include "game/world/Level.h"
#include "game/world/PlatformConnector.h"
#include "game/world/StartingGround.h"
#include "game/goals/ReportingEnemy.h"

namespace {

using engine::Entity;

/// An enemy kind as the goal table's check sees one: its flags and its first level.
using StandInEnemy = goalstest::ReportingEnemy;
using Saver = DataSaver<Level::SavedGame>;

// Each test first puts the save file it wants in place and then calls Build, because the level
// reads its starting number when the scene comes up. For that reason nothing is built in SetUp.
class LevelTest : public ScratchFolder {
protected:
    void TearDown() override {
        // The scene goes before the scratch folder is torn down, so none of its components
        // outlives the folder it saves to.
        owned.reset();
        engine::Log::SetEnabled(true);
        ScratchFolder::TearDown();
    }

    /// The scene as the game builds it: the level before the platform chain, so it hears of a
    /// new endless run before the chain lays the course out.
    void Build() {
        // make_unique completes the new scene before the assignment destroys an old one. A test
        // that builds more than once must reset owned first, or two scenes exist at the same time
        // for a moment.
        owned = std::make_unique<engine::Scene>();
        engine::Scene& scene = *owned;
        std::vector<Entity*> built;
        built.push_back(Single<Cacher>("Cacher"));
        gm = Single<GameplayManager>("GameplayManager")->GetComponent<GameplayManager>();
        built.push_back(&gm->GetEntity());

        Entity* viewerEntity = scene.CreateEntity("GoalViewer", nullptr, false);
        // Created active under an inactive parent, so it comes alive together with the viewer's
        // entity, as the label does with the level's.
        viewerText =
            scene.CreateEntity("Progress", viewerEntity, true)->AddComponent<engine::UiText>();
        viewer = viewerEntity->AddComponent<goals::GoalViewer>();
        built.push_back(viewerEntity);

        Entity* levelEntity = scene.CreateEntity("Level", nullptr, false);
        level = levelEntity->AddComponent<Level>();
        if (withLabel) {
            label = scene.CreateEntity("Label", levelEntity, true)->AddComponent<engine::UiText>();
            level->LevelText = label;
        }
        built.push_back(levelEntity);
        built.push_back(Chain(scene));
        // Everything is created inactive and switched on only here, in list order, once all
        // components and references are set. The frame after it lets the components do their
        // first-frame work before a test looks at them.
        for (Entity* e : built) e->SetActive(true);
        Frames(1);
    }

    template <class T>
    Entity* Single(const char* name) {
        Entity* e = owned->CreateEntity(name, nullptr, false);
        e->AddComponent<T>();
        return e;
    }

    /// A chain of plain platforms, wide enough that it never advances during a test.
    Entity* Chain(engine::Scene& scene) {
        const engine::Sprite* sprite = engine::SpriteLibrary::Add(
            scene, engine::Sprite::Plain("test/platform", {1000, 4}, {0, 1}));
        engine::Template* plain = scene.RegisterTemplate("Plain", [sprite](Entity& root) {
            root.AddComponent<engine::SpriteRenderer>()->Sprite = sprite;
            MonoCache::AddTo<Ground>(root);
        });
        engine::Template* menu = scene.RegisterTemplate("Menu", [sprite](Entity& root) {
            root.AddComponent<engine::SpriteRenderer>()->Sprite = sprite;
            MonoCache::AddTo<StartingGround>(root);
        });
        // The plain platform names itself as its successor, so the chain can be extended without
        // end; the menu platform leads into the same loop.
        plain->Inspect<Ground>()->Next = {plain};
        menu->Inspect<Ground>()->Next = {plain};
        Entity* initial = scene.CreateEntity("Initial", nullptr, true);
        initial->AddComponent<engine::SpriteRenderer>()->Sprite = sprite;
        auto* start = initial->AddComponent<StartingGround>();

        Entity* e = scene.CreateEntity("PlatformConnector", nullptr, false);
        auto* chain = e->AddComponent<PlatformConnector>();
        chain->Grounds = {plain};
        chain->MenuGround = menu;
        chain->InitialPlatform = start;
        // Subscribed before the chain is activated, so platforms laid during Build are counted
        // too. A test that needs an exact count sets appended to 0 first.
        newGrounds = chain->OnNewGround.SubscribeScoped([this] { ++appended; });
        return e;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) owned->Frame(1.0 / 60);
    }
    // Plays the current level as an ordinary, not endless, run: goals are registered, the run is
    // prepared, started and won, and only then is the level raised. lastSave keeps what
    // IncrementMaxLevel reports about the save.
    void Win() {
        level->RegisterCurrentGoals(false);
        gm->PrepGame(false);
        gm->StartGame();
        gm->EndGame(true);
        // What the victory screen will do once it exists.
        lastSave = level->IncrementMaxLevel();
    }
    // Reads the file through a saver of its own, so it shows what was stored and not what the
    // level holds in memory. The fallback of -1 cannot be mistaken for a real level, since those
    // start at 1.
    std::int32_t OnFile() { return Saver(Level::SaveFile).Load(Level::SavedGame{-1}).Level; }
    void SaveOnFile(std::int32_t value) { ASSERT_TRUE(Saver(Level::SaveFile).Save({value})); }

    std::unique_ptr<engine::Scene> owned;
    GameplayManager* gm = nullptr;
    goals::GoalViewer* viewer = nullptr;
    engine::UiText* viewerText = nullptr;
    Level* level = nullptr;
    engine::UiText* label = nullptr;
    // Must be set before Build, which decides there whether the level gets a label.
    bool withLabel = true;
    bool lastSave = false;
    int appended = 0;
    engine::Subscription newGrounds;
};

TEST_F(LevelTest, AFirstStartIsLevelOneWithItsThreeDashHitsShown) {
    Build();
    EXPECT_EQ(level->Current, 1);
    EXPECT_EQ(level->Max, 1);
    EXPECT_EQ(label->Text, "1");
    ASSERT_NE(viewer->Goal(), nullptr);
    EXPECT_EQ(viewer->Goal()->Description(), "Perform 3 Dash attack");
    EXPECT_EQ(viewerText->Text, "0/3");
    EXPECT_FALSE(engine::DataFolder::Exists(Level::SaveFile)) << "nothing saved before a win";
}

TEST_F(LevelTest, TheMenuControlsMoveWithinOneAndTheHighestLevel) {
    SaveOnFile(5);
    Build();
    ASSERT_EQ(level->Current, 5);
    auto sounds = [] {
        int n = 0;
        for (std::string_view name : engine::AudioBus::PostedThisFrame())
            n += name == "ui_skillnext" ? 1 : 0;
        return n;
    };
    // Starts the count of posted sounds. No scene frame runs after this in the test, so the
    // numbers below add up from here.
    engine::AudioBus::BeginFrame();
    level->IncrementLevel();
    EXPECT_EQ(level->Current, 5);
    EXPECT_EQ(sounds(), 0) << "nothing beyond the highest level, and no sound";
    level->DecrementLevel();
    level->DecrementLevel();
    EXPECT_EQ(level->Current, 3);
    EXPECT_EQ(label->Text, "3");
    EXPECT_EQ(viewer->Goal(), level->GoalOf(3)) << "the viewer holds the goal of the level shown";
    EXPECT_EQ(sounds(), 2);
    // From level 3 only two of the five presses can move, so the sound count rises from 2 to 4 and
    // not to 7.
    for (int i = 0; i < 5; ++i) level->DecrementLevel();
    EXPECT_EQ(level->Current, 1);
    EXPECT_EQ(sounds(), 4);
    level->IncrementLevel();
    EXPECT_EQ(level->Current, 2);
    EXPECT_EQ(level->Max, 5);
}

TEST_F(LevelTest, WinningTheHighestLevelRaisesAndSavesItAndAReplayOnlyMovesOn) {
    SaveOnFile(5);
    Build();
    // Two steps down from 5 make this a replay of level 3: winning it moves on to 4, while the
    // highest level stays at 5.
    level->DecrementLevel();
    level->DecrementLevel();
    Win();
    EXPECT_EQ(level->Current, 4);
    EXPECT_EQ(level->Max, 5);
    EXPECT_EQ(OnFile(), 5);
    EXPECT_EQ(label->Text, "4");

    // Back at 5, the highest level, so this win raises both numbers to 6 and saves.
    level->IncrementLevel();
    Win();
    EXPECT_TRUE(lastSave);
    EXPECT_EQ(level->Current, 6);
    EXPECT_EQ(level->Max, 6);
    EXPECT_EQ(OnFile(), 6);
    EXPECT_EQ(label->Text, "6");
    EXPECT_EQ(viewer->Goal(), level->GoalOf(6));
}

TEST_F(LevelTest, ALevelSetForOneRunNeverLowersTheHighestLevelOnFile) {
    SaveOnFile(10);
    Build();
    // The override sets both the current and the highest level, which makes the next win look like
    // a new record in memory: 3 becomes 4. The file's 10 must survive that.
    level->OverrideLevel(3);
    EXPECT_EQ(level->Current, 3);
    EXPECT_EQ(level->Max, 3);
    EXPECT_EQ(OnFile(), 10) << "in memory only";
    Win();
    EXPECT_TRUE(lastSave) << "the file already holds more than this";
    EXPECT_EQ(level->Current, 4);
    EXPECT_EQ(level->Max, 4);
    EXPECT_EQ(OnFile(), 10);

    // Winning 12 gives 13, which is above the 10 on file and so is written.
    level->OverrideLevel(12);
    Win();
    EXPECT_EQ(OnFile(), 13) << "a win beyond the file's level is progress";
}

TEST_F(LevelTest, ATutorialWinChangesNeitherNumberAndSavesNothing) {
    SaveOnFile(4);
    Build();
    // As the victory screen does: inside the run's end, while the tutorial flag still holds.
    bool saved = false;
    // Runs inside EndGame. Calling IncrementMaxLevel after EndGame has returned, as Win does,
    // would not test the tutorial case.
    auto victory = gm->OnStop.SubscribeScoped([&] { saved = level->IncrementMaxLevel(); });
    gm->StartTutorial();
    // The tutorial overrides the dial: at level 4 an ordinary run would give 20 + 7 * 4 = 48.
    EXPECT_EQ(level->EnemyHealth(), 1);
    gm->EndGame(true);
    EXPECT_TRUE(saved);
    EXPECT_EQ(level->Current, 4);
    EXPECT_EQ(level->Max, 4);
    EXPECT_EQ(OnFile(), 4);
}

TEST_F(LevelTest, TheEndlessRunStartsAtEightClimbsTwoPerPlatformAndGivesBackTheHighestLevel) {
    SaveOnFile(5);
    Build();
    level->RegisterCurrentGoals(true);
    // Platforms laid while the scene was built must not enter the sum, which counts from the
    // preparation of this run.
    appended = 0;
    gm->PrepGame(true);
    EXPECT_GT(appended, 0) << "the course is laid out when the run is prepared";
    // The climb starts at 8 whatever the highest level is, and each platform adds 2: three
    // platforms would give 14.
    EXPECT_EQ(level->Current, 8 + 2 * appended) << "counted from the start of the preparation";
    gm->StartGame();
    const int before = appended;
    PlatformConnector::Inst->CreateNextPlatform();
    PlatformConnector::Inst->CreateNextPlatform();
    EXPECT_EQ(appended, before + 2);
    EXPECT_EQ(level->Current, 8 + 2 * appended);
    EXPECT_EQ(label->Text, "5") << "the label keeps what it showed before the run";

    gm->EndGame(false);
    // The climb is thrown away at the end, and the current level returns to the highest one, 5.
    EXPECT_EQ(level->Current, 5);
    EXPECT_EQ(label->Text, "5");
    EXPECT_EQ(viewer->Goal(), nullptr) << "the run's end clears the viewer";
    PlatformConnector::Inst->CreateNextPlatform();
    EXPECT_EQ(level->Current, 5) << "a platform after the run is no climb";
    EXPECT_EQ(OnFile(), 5);
}

TEST_F(LevelTest, LevelsBeyondTheTableRepeatTheLastGoal) {
    Build();
    // Compares pointers: level 40 shares the goal object of level 31 and does not get an equal
    // copy.
    EXPECT_EQ(level->GoalOf(40), level->GoalOf(31));
    EXPECT_EQ(level->GoalOf(40)->Description(), "Kill 30 enemies");
    level->OverrideLevel(40);
    EXPECT_EQ(level->RegisterCurrentGoals(false), level->GoalOf(31));
    // The endless run takes its own goal even though the level is 40. It has no target, so the
    // viewer shows a bare count instead of a form like "0/3".
    EXPECT_EQ(level->RegisterCurrentGoals(true), &level->InfinityGoal);
    EXPECT_EQ(viewerText->Text, "0");

    // A sample of the table, one row of every shape.
    const std::pair<int, const char*> rows[] = {
        {2, "Perform 3 Projectile attack"},
        {5, "Perform a 2 kill combo, 1 time(s)"},
        {8, "Perform 10 Projectile attack with 1 life"},
        {13, "Kill 5 flying enemies"},
        {18, "Kill 5 shield enemies with 1 life"},
        {24, "Kill 10 shooting enemies"},
        {25, "Perform 30 air shots with 1 life"},
        {27, "Perform 8 FireflyLink attack"},
        {30, "Perform a 4 kill combo, 2 time(s)"},
    };
    for (const auto& [n, description] : rows)
        EXPECT_EQ(level->GoalOf(n)->Description(), description);
    int oneLife = 0;
    // The cast finds the goals wrapped in OneLife, the ones whose description ends in "with 1
    // life".
    for (int n = 1; n <= Level::LastGoalLevel; ++n)
        oneLife += dynamic_cast<goals::OneLife*>(level->GoalOf(n)) ? 1 : 0;
    EXPECT_EQ(oneLife, 6);  // levels 8, 14, 18, 22, 25 and 28
}

TEST_F(LevelTest, TheDifficultyDialFollowsTheLevel) {
    Build();
    struct Row {
        int level, health, kunaiSpeed;
        float attackDelay;
    };
    // Health is 20 + 7 per level and has no upper limit. Kunai speed is 30 + 1.5 per level with
    // the fraction dropped, so level 15 gives 52.5 and then 52; it is capped at 100 from level 47
    // on. The attack delay falls in a straight line from 0.5 and stays at 0 from level 30.
    const Row rows[] = {{1, 27, 31, 0.5f - 0.5f / 30},
                        {8, 76, 42, 0.5f - 8 * 0.5f / 30},
                        {15, 125, 52, 0.25f},
                        {30, 230, 75, 0},
                        {46, 342, 99, 0},
                        {47, 349, 100, 0},
                        {100000, 700020, 100, 0}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        level->Current = r.level;
        EXPECT_EQ(level->EnemyHealth(), r.health);
        EXPECT_EQ(level->EnemyKunaiSpeed(), r.kunaiSpeed);
        EXPECT_NEAR(level->EnemyAttackDelay(), r.attackDelay, 1e-6f);
    }
}

TEST_F(LevelTest, ASaveThatIsMissingBrokenOrOutOfRangeLoadsAsLevelOneAndPlayGoesOn) {
    // A valid save of level 7. It is cut in half for one case, and its first character is repeated
    // to fill the oversized one.
    const std::string good = [] {
        engine::BinaryRecord record(Level::SavedGame::RecordName);
        record.Set("Level", std::int32_t{7});
        return DataSaverCodec::ToText(record);
    }();
    // Builds a well-formed record around any number, so the out-of-range cases are turned down for
    // their value and not for a decoding error.
    auto holding = [](std::int32_t n) {
        engine::BinaryRecord record(Level::SavedGame::RecordName);
        record.Set("Level", n);
        return DataSaverCodec::ToText(record);
    };
    struct Case {
        const char* name;
        std::string text;
        bool present = true;
    };
    // The random bytes are given an explicit length of 8 because they contain a zero byte, at
    // which a plain C string would end.
    const Case cases[] = {
        {"missing", "", false},
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"random bytes", std::string("\x93\x01\xff\x7fq\x00z\x80", 8)},
        {"oversized", std::string(DataSaverCodec::MaxFileSize + 10, good[0])},
        {"level 0", holding(0)},
        {"a negative level", holding(-3)},
        {"beyond the last level", holding(std::numeric_limits<std::int32_t>::max())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the whole folder, so no save from the case before is left. In the missing case
        // nothing puts it back before the win, whose save must still succeed.
        std::filesystem::remove_all(data);
        if (c.present) Put(Level::SaveFile, c.text);
        Build();
        EXPECT_EQ(level->Current, 1);
        EXPECT_EQ(level->Max, 1);
        EXPECT_EQ(viewerText->Text, "0/3");
        // Level 1 is won, so both the level and the file go to 2 whatever the file held before.
        Win();
        EXPECT_TRUE(lastSave);
        EXPECT_EQ(OnFile(), 2) << "the next win replaces what could not be read";
        // The old scene must be gone before the next pass clears the folder and builds another.
        owned.reset();
    }
}

TEST_F(LevelTest, ASaveTheFolderRefusesKeepsTheOldFileAndTheNewNumbersInMemory) {
    SaveOnFile(3);
    const std::string before = Get(Level::SaveFile);
    Build();
    // Only the save file is refused, so the failure is limited to the write that IncrementMaxLevel
    // makes.
    engine::DataFolder::RefuseWrites([](std::string_view name) { return name == Level::SaveFile; });
    Win();
    EXPECT_FALSE(lastSave) << "never reported as done";
    EXPECT_EQ(level->Current, 4);
    EXPECT_EQ(level->Max, 4);
    EXPECT_EQ(label->Text, "4") << "the label follows the numbers the game goes on with";
    EXPECT_EQ(Get(Level::SaveFile), before) << "the old file is intact";
    // A refused save must not leave its temporary file behind either.
    EXPECT_FALSE(std::filesystem::exists(File(engine::DataFolder::TempName(Level::SaveFile))));

    Win();  // the folder still refuses: a second try, still in memory
    EXPECT_FALSE(lastSave);
    EXPECT_EQ(level->Max, 5);
    // The refusal belongs to the shared data folder, not to this scene, so it is lifted here
    // before the last win.
    engine::DataFolder::RefuseWrites(nullptr);
    // The numbers in memory went from 3 to 4 to 5 while the file stayed at 3. This win saves 6 in
    // one step, so nothing earned during the refusal is lost.
    Win();
    EXPECT_TRUE(lastSave);
    EXPECT_EQ(OnFile(), 6) << "once the folder takes writes again, the progress is saved";
}

TEST_F(LevelTest, WithoutALabelTheLevelStillRunsAndRegistersItsGoals) {
    withLabel = false;
    SaveOnFile(2);
    Build();
    EXPECT_EQ(viewer->Goal(), level->GoalOf(2));
    // Raising the level would normally update the label, so this win and the step down below show
    // that both paths work with no label set.
    Win();
    EXPECT_EQ(level->Current, 3);
    EXPECT_EQ(viewer->Goal(), level->GoalOf(3));
    level->DecrementLevel();
    EXPECT_EQ(level->Current, 2);
}

}  // namespace

namespace {

TEST(LevelGoalCheckTest, ALevelWhoseKindOfEnemyCannotYetAppearIsReported) {
    engine::Scene scene;
    // Makes an enemy from its three flags and the first level it appears at. The cast to the base
    // pointer gives the lambda the type that UncompletableGoals takes.
    auto kind = [&](bool flyer, bool shielder, bool shooter, int from) {
        auto* e = scene.CreateEntity("Enemy", nullptr, true)->AddComponent<StandInEnemy>();
        e->Flyer = flyer;
        e->Shielder = shielder;
        e->Shooter = shooter;
        e->StartingLevel = from;
        return static_cast<enemy::Enemy*>(e);
    };
    EXPECT_EQ(
        Level::UncompletableGoals({}),
        (std::vector<std::string>{"Error at level 4, ShieldEnemiesKilled cannot be completed",
                                  "Error at level 9, ShieldEnemiesKilled cannot be completed",
                                  "Error at level 13, FlyingEnemiesKilled cannot be completed",
                                  "Error at level 17, FlyingEnemiesKilled cannot be completed",
                                  "Error at level 18, ShieldEnemiesKilled cannot be completed",
                                  "Error at level 24, ShooterEnemiesKilled cannot be completed",
                                  "Error at level 28, FlyingEnemiesKilled cannot be completed"}))
        << "no enemies: every level that picks its enemies fails, one-life levels included";

    // The kinds are plain from level 1, shooting from 2, shielded from 4 and flying from 14. The
    // shield goal of level 4 passes, so an enemy that first appears on the goal's own level is
    // early enough. Flyers from 14 miss level 13 but serve 17 and 28.
    const std::vector<enemy::Enemy*> kinds{kind(false, false, false, 1),
                                           kind(false, false, true, 2), kind(false, true, false, 4),
                                           kind(true, false, false, 14)};
    EXPECT_EQ(
        Level::UncompletableGoals(kinds),
        (std::vector<std::string>{"Error at level 13, FlyingEnemiesKilled cannot be completed"}))
        << "flyers come a level too late for level 13";
    // Copies the pointers only, so the change below reaches the same enemy that kinds holds.
    // Flyers from level 13 are just in time for that level's goal.
    std::vector<enemy::Enemy*> early = kinds;
    early.back()->StartingLevel = 13;
    EXPECT_TRUE(Level::UncompletableGoals(early).empty());
}

}  // namespace
