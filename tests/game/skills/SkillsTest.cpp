// The skill catalogue: loading "skillzers.dat", the Steal rule for points, purchases and awards
// kept on file, and what counts as enabled.
#include "game/skills/Skills.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ScratchFolder.h"
#include "game/core/GameplayManager.h"

namespace {

using Saved = Skills::SavedSkills;

// Fixture for tests that compare three views of the same state: the points the live Skills
// reports, the Bought flags on the static catalogue, and the record in the scratch folder's file.
// A test usually puts a record in place with Write, then calls Start, because the file is loaded
// when the Skills entity is activated.
class SkillsTest : public ScratchFolder {
protected:
    // The scene goes first, so the Skills in it is destroyed before the base class runs its own
    // teardown.
    void TearDown() override {
        scene.reset();
        ScratchFolder::TearDown();
    }

    /// A fresh scene whose Skills load the file as it stands now.
    Skills& Start(bool forceActive = false) {
        // Destroying the old scene before building the next keeps two Skills from being alive
        // together; assigning alone would construct the new one first. Skills::Inst and the
        // catalogue are static, so both scenes would share them. Any reference returned by an
        // earlier Start is dead from here on.
        scene.reset();
        scene = std::make_unique<engine::Scene>();
        // Created inactive, so that ForceActive and the subscription are in place before
        // SetActive(true) makes Skills load the file.
        engine::Entity* e = scene->CreateEntity("Skills", nullptr, false);
        Skills* skills = e->AddComponent<Skills>();
        skills->ForceActive = forceActive;
        skills->OnChange.Subscribe([this] { ++changes; });
        e->SetActive(true);
        return *skills;
    }
    void Write(int points, std::vector<std::string> bought) {
        ASSERT_TRUE(saver.Save(Saved{points, std::move(bought)}));
    }
    // The default handed to Load is a record no test expects. If it comes back, the comparison
    // fails instead of passing for zero points and no skills.
    Saved OnFile() const { return saver.Load(Saved{-1, {"nothing"}}); }
    // Reads the flags on the catalogue, so the keys come back in catalogue order, whereas
    // BoughtSkills on file is in order of purchase.
    static std::vector<std::string> BoughtKeys() {
        std::vector<std::string> keys;
        for (const auto& [key, skill] : Skills::AllSkills())
            if (skill->Bought()) keys.push_back(key);
        return keys;
    }

    DataSaver<Saved> saver{"skillzers.dat"};
    std::unique_ptr<engine::Scene> scene;
    // Counts OnChange calls over the whole test; Start does not set it back to zero.
    int changes = 0;
};

TEST_F(SkillsTest, TheCatalogueHoldsEighteenSkillsInOrderFoundByKey) {
    const auto& all = Skills::AllSkills();
    ASSERT_EQ(all.size(), 18u);
    EXPECT_EQ(all.front().first, "Steal");
    EXPECT_EQ(all.back().first, "LongerBuff");
    for (const auto& [key, skill] : all) EXPECT_EQ(Skills::Find(key), skill) << key;
    EXPECT_EQ(Skills::Find("Steal")->Title, "Thief");
    EXPECT_EQ(Skills::Find("SprayBuff")->Title, "Spray & Pray");
    // Keys are case-sensitive, and an unknown one gives null.
    EXPECT_EQ(Skills::Find("steal"), nullptr);
}

TEST_F(SkillsTest, FirstStartHasNoPointsNoSkillsAndWritesNothing) {
    Skills& skills = Start();
    EXPECT_EQ(skills.Points(), 0);
    EXPECT_TRUE(BoughtKeys().empty());
    EXPECT_FALSE(Skills::Steal.Bought());
    EXPECT_FALSE(std::filesystem::exists(File("skillzers.dat")));
}

TEST_F(SkillsTest, TheTutorialsPurchaseOfStealSpendsPointsOnlyWhenThereAreEnough) {
    Skills& skills = Start();
    skills.AddSkillPoints(2);
    const std::string before = Get("skillzers.dat");
    EXPECT_FALSE(skills.BuySkill("Steal", 3));
    EXPECT_EQ(skills.Points(), 2);
    EXPECT_EQ(Get("skillzers.dat"), before) << "a refused purchase leaves the file alone";
    EXPECT_EQ(changes, 1) << "only the award was announced";

    // 2 + 3 makes 5 points, so the price of 3 is now covered and 2 are left.
    skills.AddSkillPoints(3);
    EXPECT_TRUE(skills.BuySkill("Steal", 3));
    EXPECT_EQ(skills.Points(), 2);
    EXPECT_EQ(OnFile().Points, 2);
    EXPECT_EQ(OnFile().BoughtSkills, (std::vector<std::string>{"Steal"}));
    // Two awards and one purchase; the refused purchase added nothing.
    EXPECT_EQ(changes, 3);
    EXPECT_FALSE(Skills::Steal.Bought()) << "the skill node sets the flag, not the purchase";

    // Loading the file again is what turns the recorded purchase into a Bought flag. The points
    // are read through Skills::Inst because the earlier reference went with its scene.
    Start();
    EXPECT_TRUE(Skills::Steal.Bought());
    EXPECT_EQ(Skills::Inst->Points(), 2) << "with Steal owned, points survive a restart";
}

TEST_F(SkillsTest, PointsOnFileWithoutStealReadAsNoneAndTheNextAwardReplacesThem) {
    Write(7, {"Dodge"});
    Skills& skills = Start();
    EXPECT_EQ(skills.Points(), 0);
    EXPECT_TRUE(Skills::Dodge.Bought());
    EXPECT_EQ(OnFile().Points, 7) << "loading changes nothing on file";
    // The award counts from the 0 in memory, not from the 7 on file, so the result is 4 and not
    // 11. Dodge stays in the saved list even though Steal is missing.
    skills.AddSkillPoints(4);
    EXPECT_EQ(skills.Points(), 4);
    EXPECT_EQ(OnFile().Points, 4);
    EXPECT_EQ(OnFile().BoughtSkills, (std::vector<std::string>{"Dodge"}));
}

TEST_F(SkillsTest, AnAwardOfNothingOrLessChangesNothing) {
    Write(5, {"Steal"});
    Skills& skills = Start();
    const std::string before = Get("skillzers.dat");
    for (int amount : {0, -3}) {
        SCOPED_TRACE(amount);
        skills.AddSkillPoints(amount);
        EXPECT_EQ(skills.Points(), 5);
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(Get("skillzers.dat"), before);
    }
}

TEST_F(SkillsTest, PurchasesReloadTheFileSoEarlierOnesAreKept) {
    Write(10, {"Steal"});
    Skills& skills = Start();
    // Someone else's purchase lands in the file after ours loaded it.
    Write(10, {"Steal", "Dodge"});
    // Memory still knows only Steal at this point. Dodge survives because the purchase starts from
    // the file's current record, appends Dive to it and takes 4 from its 10 points.
    EXPECT_TRUE(skills.BuySkill("Dive", 4));
    EXPECT_EQ(OnFile().BoughtSkills, (std::vector<std::string>{"Steal", "Dodge", "Dive"}));
    EXPECT_EQ(OnFile().Points, 6);
}

TEST_F(SkillsTest, ForceActiveBuysEverythingAndKeepsTheLoadedPoints) {
    Write(7, {});
    Skills& skills = Start(true);
    EXPECT_EQ(BoughtKeys().size(), Skills::AllSkills().size());
    // The file lists no Steal, which would normally make its points read as 0; with ForceActive
    // the 7 are kept.
    EXPECT_EQ(skills.Points(), 7);
}

TEST_F(SkillsTest, DuringTheTutorialABoughtSkillIsNotEnabled) {
    Write(0, {"Steal", "Tornado"});
    Start();
    // Added after Start, because Start replaces the scene. With the manager present and
    // TutorialMode still off the skill is enabled, so the change below comes from the mode alone.
    engine::Entity* gmEntity = scene->CreateEntity("GameplayManager", nullptr, false);
    auto* gm = gmEntity->AddComponent<GameplayManager>();
    gmEntity->SetActive(true);
    EXPECT_TRUE(Skills::Tornado.Enabled());
    gm->TutorialMode = true;
    EXPECT_FALSE(Skills::Tornado.Enabled());
    EXPECT_TRUE(Skills::Tornado.Disabled());
    EXPECT_TRUE(Skills::Tornado.Bought());
}

TEST_F(SkillsTest, TheCommandLinesOverrideSetsFlagsInMemoryOnly) {
    Write(3, {"Steal", "Dodge"});
    Skills& skills = Start();
    const std::string before = Get("skillzers.dat");
    struct Case {
        const char* name;
        std::vector<std::string> keys;
        bool all;
        std::vector<std::string> bought;
    };
    // The cases run in turn on one Skills, so each override must replace the one before: "none"
    // has to clear every flag that "all" has just set. The bought list is not read when all is
    // true.
    const Case cases[] = {
        {"all", {}, true, {}},
        {"none", {}, false, {}},
        {"a list, unknown keys skipped",
         {"Dive", "Bogus", "FlyerBuff"},
         false,
         {"Dive", "FlyerBuff"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        skills.OverrideBought(c.keys, c.all);
        if (c.all)
            EXPECT_EQ(BoughtKeys().size(), Skills::AllSkills().size());
        else
            EXPECT_EQ(BoughtKeys(), c.bought);
        EXPECT_EQ(skills.Points(), 3);
        EXPECT_EQ(Get("skillzers.dat"), before);
    }
    // Overriding the flags is not announced through OnChange.
    EXPECT_EQ(changes, 0);
}

TEST_F(SkillsTest, APurchaseThatCannotBeSavedHoldsInMemoryAndGoesToTheFileWithTheNextSave) {
    Write(5, {"Steal"});
    Skills& skills = Start();
    const std::string before = Get("skillzers.dat");
    engine::DataFolder::RefuseWrites([](std::string_view name) { return name == "skillzers.dat"; });
    EXPECT_TRUE(skills.BuySkill("Dodge", 3)) << "the points covered it: the player has the skill";
    EXPECT_TRUE(skills.LastSaveFailed()) << "and is never told it was saved";
    EXPECT_EQ(skills.Points(), 2);
    EXPECT_EQ(Get("skillzers.dat"), before);
    // While a save is outstanding, memory is ahead of the file. Going back to the file here would
    // bring back 5 points and lose Dodge; instead the award adds to the 2 in memory.
    skills.AddSkillPoints(2);
    EXPECT_EQ(skills.Points(), 4) << "an award stays in memory for the next save";
    EXPECT_TRUE(skills.LastSaveFailed());

    engine::DataFolder::RefuseWrites(nullptr);
    // The first save that succeeds carries everything held back: 5 - 3 + 2 + 1 = 5 points, and
    // Dodge along with them.
    skills.AddSkillPoints(1);
    EXPECT_FALSE(skills.LastSaveFailed());
    EXPECT_EQ(OnFile().Points, 5);
    EXPECT_EQ(OnFile().BoughtSkills, (std::vector<std::string>{"Steal", "Dodge"}));
}

TEST_F(SkillsTest, APurchaseOverAFileGoneUnreadableKeepsEverythingBoughtBefore) {
    Write(9, {"Steal", "Dodge", "Dive"});
    Skills& skills = Start();
    // The file cannot be read any more (nor its backup), but can still be written.
    engine::DataFolder::RefuseReads([](std::string_view) { return true; });
    EXPECT_TRUE(skills.BuySkill("Tornado", 4));
    // The second purchase has to build on the first one's result in memory, as the file still
    // can't be read. The points go 9 - 4 - 1 = 4.
    EXPECT_TRUE(skills.BuySkill("FlyerBuff", 1));
    engine::DataFolder::RefuseReads(nullptr);
    EXPECT_EQ(OnFile().BoughtSkills,
              (std::vector<std::string>{"Steal", "Dodge", "Dive", "Tornado", "FlyerBuff"}));
    EXPECT_EQ(OnFile().Points, 4);
}

TEST_F(SkillsTest, SkillsForcedFromTheCommandLineNeverReachTheFile) {
    Write(6, {"Steal"});
    Skills& skills = Start();
    // Every flag is now set, yet Dive can still be bought, and only Steal and Dive are saved. The
    // list on file therefore can't be gathered from the Bought flags. Points move as usual: 6 - 2
    // + 1 = 5.
    skills.OverrideBought({}, true);
    EXPECT_TRUE(skills.BuySkill("Dive", 2));
    skills.AddSkillPoints(1);
    EXPECT_EQ(OnFile().BoughtSkills, (std::vector<std::string>{"Steal", "Dive"}));
    EXPECT_EQ(OnFile().Points, 5);
}

TEST_F(SkillsTest, ABrokenFileLoadsAsNoSkillsAndNoPoints) {
    // The zero bytes need the count constructor, since a string literal would end at its first
    // one.
    const std::string broken[] = {"", "garbage that is no record", std::string(40, '\0')};
    for (const std::string& text : broken) {
        SCOPED_TRACE(text.size());
        Put("skillzers.dat", text);
        Skills& skills = Start();
        EXPECT_EQ(skills.Points(), 0);
        EXPECT_TRUE(BoughtKeys().empty());
    }
    engine::DataFolder::RefuseReads([](std::string_view) { return true; });
    // A valid record that includes Steal, so the 0 points below can only come from the refused
    // read and not from the Steal rule.
    Write(8, {"Steal"});
    EXPECT_EQ(Start().Points(), 0) << "an unreadable file is no skills too";
    EXPECT_TRUE(BoughtKeys().empty());
}

TEST_F(SkillsTest, AwardsNearTheIntegerLimitStopAtItInsteadOfTurningNegative) {
    constexpr int Most = std::numeric_limits<int>::max();
    Write(Most - 2, {"Steal"});
    Skills& skills = Start();
    // Starting 2 below the limit, 5 would pass it by 3. The next two awards start at the limit
    // itself, one with the largest amount there is and one with the smallest.
    for (int amount : {5, Most, 1}) {
        SCOPED_TRACE(amount);
        skills.AddSkillPoints(amount);
        EXPECT_EQ(skills.Points(), Most);
        EXPECT_EQ(OnFile().Points, Most);
    }
    // The limit is an ordinary balance: spending from it takes off exactly the price.
    EXPECT_TRUE(skills.BuySkill("Dive", 4));
    EXPECT_EQ(OnFile().Points, Most - 4);
}

}  // namespace
