// The skill menu page in the running game: every skill of the catalogue as one node, laid out
// without a failure, Steal among the roots and selected on opening, the panel's parts where the
// tutorial looks for them, and a purchase made with the mouse that lands in "skillzers.dat".
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LiveGame.h"
#include "content/SkillMenuContent.h"
#include "engine/core/Scene.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/persistence/DataSaver.h"
#include "game/skills/LineUI.h"
#include "game/skills/SkillMenu.h"
#include "game/skills/SkillNode.h"
#include "game/skills/SkillOrganizer.h"
#include "game/skills/Skills.h"

namespace {

class SkillMenuContentTest : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        dumpPath = (root / "dump.jsonl").string();
        ASSERT_EQ(game.Start(data.string(), {"--frames", "100000", "--dump", dumpPath.c_str(),
                                             "--dump-every", "1"}),
                  "");
        engine::Scene& scene = game.Runner().GetScene();
        // The game's own page goes, so this one, in view and with its own way back, is the one.
        ASSERT_NE(SkillMenu::Inst, nullptr);
        scene.Destroy(SkillMenu::Inst->EntityPtr());
        game.Frames(1);
        ASSERT_EQ(SkillMenu::Inst, nullptr);
        // The sliding menus, moved down so that the page above the start menu is in view.
        engine::Entity* canvas = scene.CreateEntity("Menus", nullptr, false);
        canvas->AddComponent<engine::Canvas>()->SortingOrder = 50;
        canvas->AddComponent<engine::UiRect>()->StretchToParent();
        engine::Entity* slide = scene.CreateEntity("Slide", canvas, true);
        auto* rect = slide->AddComponent<engine::UiRect>();
        rect->StretchToParent();
        rect->SetAnchoredPosition({0, -content::SkillMenuRise});
        page = content::BuildSkillMenuPage(scene, slide, [this] { ++backs; });
        canvas->SetActive(true);
        ui = scene.GetSystem<engine::UiSystem>();
        game.Frames(120);  // the loading screen's cover has faded from in front of it
    }
    nlohmann::json LastDump() const {
        std::ifstream in(dumpPath);
        std::string line, last;
        while (std::getline(in, line))
            if (!line.empty()) last = line;
        return nlohmann::json::parse(last);
    }

    apptest::LiveGame game;
    std::string dumpPath;
    engine::Entity* page = nullptr;
    engine::UiSystem* ui = nullptr;
    int backs = 0;
};

TEST_F(SkillMenuContentTest, EverySkillHasOneNodeLaidOutWithStealFirstAndCheapest) {
    ASSERT_NE(SkillMenu::Inst, nullptr);
    ASSERT_EQ(&SkillMenu::Inst->GetEntity(), page);
    EXPECT_FLOAT_EQ(page->GetComponent<engine::UiRect>()->AnchoredPosition().y, 900);

    // The catalogue check: each node is a skill, met once, and every skill has its node.
    std::vector<SkillNode*> nodes;
    page->GetComponentsInChildren<SkillNode>(nodes, true);
    std::set<std::string> seen;
    for (SkillNode* node : nodes) {
        EXPECT_NE(Skills::Find(node->Key()), nullptr) << "Skill " << node->Key()
                                                      << " is NOT registered";
        EXPECT_TRUE(seen.insert(node->Key()).second)
            << "Skill " << node->Key() << " is registered TWICE";
        EXPECT_NE(node->Logo->Sprite, nullptr) << node->Key() << " has its picture";
        EXPECT_NE(node->Background->Sprite, nullptr);
    }
    for (const auto& [key, skill] : Skills::AllSkills())
        EXPECT_EQ(seen.count(key), 1u) << "Could not find a node for Skill " << key;

    // Each group laid out: one line per prerequisite, only each group's first node a root.
    std::vector<SkillOrganizer*> groups;
    page->GetComponentsInChildren<SkillOrganizer>(groups, true);
    EXPECT_EQ(groups.size(), 4u);
    std::set<int> patterns;
    for (SkillOrganizer* group : groups) {
        const std::vector<SkillNode*> members = group->Nodes();
        patterns.insert(static_cast<int>(group->Formation));
        EXPECT_EQ(group->Lines().size(), members.size() - 1);
        for (std::size_t i = 0; i < members.size(); ++i)
            EXPECT_EQ(!members[i]->Prerequisite, i == 0) << members[i]->Key();
    }
    EXPECT_EQ(patterns.size(), 4u) << "all four patterns are in use";

    SkillNode* steal = SkillMenu::Inst->Default.Get();
    ASSERT_NE(steal, nullptr);
    EXPECT_EQ(steal->Key(), "Steal");
    EXPECT_FALSE(steal->Prerequisite);
    for (SkillNode* node : nodes) EXPECT_LE(steal->Cost, node->Cost) << node->Key();
    for (SkillNode* node : nodes)
        if (SkillNode* before = node->Prerequisite.Get())
            EXPECT_LE(before->Cost, node->Cost) << node->Key() << " costs no less than its root";
}

TEST_F(SkillMenuContentTest, ThePanelShowsStealAndTheTutorialFindsItsParts) {
    EXPECT_EQ(LastDump()["skills"]["selected"], "Steal");
    engine::Entity* info = SkillMenu::Inst->FindPart("Skill Info");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(SkillMenu::Inst->FindPart("Buy"), nullptr);
    EXPECT_EQ(SkillMenu::Inst->FindPart("Buy")->Parent(), info);
    ASSERT_NE(SkillMenu::Inst->FindPart("Back"), nullptr);
    EXPECT_EQ(SkillMenu::Inst->FindPart("Back")->GetComponentInParent<SkillMenu>(), SkillMenu::Inst);
    EXPECT_TRUE(ui->Click("Back"));
    EXPECT_EQ(backs, 1);
}

TEST_F(SkillMenuContentTest, BuyingWithTheMouseSavesThePurchaseAndMovesTheSelection) {
    EXPECT_FALSE(ui->Click("Buy")) << "no points yet";
    Skills::Inst->AddSkillPoints(4);
    game.Frames(1);
    EXPECT_TRUE(ui->Click("Steal"));
    ASSERT_TRUE(ui->Click("Buy"));
    game.Frames(2);
    EXPECT_TRUE(Skills::Steal.Bought());
    const auto saved = DataSaver<Skills::SavedSkills>("skillzers.dat").Load({});
    EXPECT_EQ(saved.BoughtSkills, std::vector<std::string>{"Steal"});
    EXPECT_EQ(saved.Points, 4 - SkillMenu::Inst->Default->Cost);
    EXPECT_EQ(LastDump()["skills"]["points"], saved.Points);

    EXPECT_TRUE(ui->Click("Next Page"));
    game.Frames(30);
    EXPECT_TRUE(ui->Click("MoreFireflies")) << "the second page is in view and can be pressed";
    game.Frames(1);
    EXPECT_EQ(LastDump()["skills"]["selected"], "MoreFireflies");
}

}  // namespace
