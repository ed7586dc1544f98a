// The skill tree and its menu: the four layout patterns and their refusals, the lines between
// nodes, node colours by state, the information panel, buying through it, the points label and
// the page-turn sound.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/core/Scene.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "game/core/GameplayManager.h"
#include "game/skills/LineUI.h"
#include "game/skills/SkillMenu.h"
#include "game/skills/SkillNode.h"
#include "game/skills/SkillOrganizer.h"
#include "game/skills/Skills.h"

namespace {

using engine::Vec2;
using Pattern = SkillOrganizer::Pattern;

// Counts the sounds posted since the last AudioBus::BeginFrame. Scene frames do not clear that
// list, so counts add up over several calls of Frames.
int Posted(std::string_view name) {
    int n = 0;
    for (std::string_view posted : engine::AudioBus::PostedThisFrame()) n += posted == name;
    return n;
}

class SkillTreeTest : public ScratchFolder {
protected:
    // The order matters: the line template must be known before a group makes lines, the canvas
    // must exist before the panel is built on it, and the panel before any node, since Node hands
    // its parts on.
    void SetUp() override {
        ScratchFolder::SetUp();
        engine::AudioBus::BeginFrame();
        ui = scene.AddSystem<engine::UiSystem>();
        // The interface takes no real input, so the only presses are those a test makes itself.
        ui->ReadsInput = false;
        ui->SetScreenSize(1600, 900);
        scene.RegisterTemplate(LineUI::TypeName, [](engine::Entity& root) {
            // The pivot is in the middle of the left edge, so a line starts at its anchored
            // position and both its length and its rotation run from there.
            root.AddComponent<engine::UiRect>()->Pivot = {0, 0.5f};
            root.AddComponent<engine::UiImage>();
            root.AddComponent<LineUI>();
        });
        engine::Entity* gm = scene.CreateEntity("GameplayManager", nullptr, true);
        gameplay = gm->AddComponent<GameplayManager>();
        skills = scene.CreateEntity("Skills", nullptr, true)->AddComponent<Skills>();
        canvas = scene.CreateEntity("Canvas", nullptr, true);
        canvas->AddComponent<engine::Canvas>();
        BuildPanel();
    }
    // Empties the list of posted sounds, which is static and would otherwise be counted by the
    // next test.
    void TearDown() override {
        engine::AudioBus::BeginFrame();
        ScratchFolder::TearDown();
    }

    static engine::Entity* Box(engine::Scene& s, const std::string& name, engine::Entity* parent,
                               Vec2 at, Vec2 size) {
        engine::Entity* e = s.CreateEntity(name, parent, true);
        auto* rect = e->AddComponent<engine::UiRect>();
        rect->Size = size;
        rect->SetAnchoredPosition(at);
        return e;
    }
    // Builds one information panel that all nodes share. Each node gets pointers to the same
    // parts, so the panel shows whichever node was selected last. The marker starts here but moves
    // under the selected node.
    void BuildPanel() {
        engine::Entity* info = Box(scene, "Skill Info", canvas, {500, 0}, {400, 600});
        image = Box(scene, "Image", info, {0, 200}, {100, 100})->AddComponent<engine::UiImage>();
        title = Box(scene, "Title", info, {0, 100}, {300, 40})->AddComponent<engine::UiText>();
        description = Box(scene, "Text", info, {0, 0}, {300, 40})->AddComponent<engine::UiText>();
        price = Box(scene, "Price", info, {0, -100}, {300, 40})->AddComponent<engine::UiText>();
        engine::Entity* buyBox = Box(scene, "Buy", info, {0, -200}, {200, 80});
        buyBox->AddComponent<engine::UiImage>();
        buy = buyBox->AddComponent<engine::Button>();
        buyText = Box(scene, "Label", buyBox, {0, 0}, {200, 80})->AddComponent<engine::UiText>();
        marker = Box(scene, "Marker", info, {0, 0}, {120, 120})->AddComponent<engine::UiRect>();
    }
    /// A group under the canvas holding nodes for `keys` (and `extraLines` lines laid in first).
    SkillOrganizer* Group(Pattern pattern, const std::vector<const char*>& keys, Vec2 sp = {},
                          Vec2 offset = {100, 50}, int extraLines = 0) {
        engine::Entity* group = Box(scene, "Group", canvas, {-300, 0}, {800, 600});
        // These lines become children before the nodes do, so the organizer finds them already
        // there and has to use them or refuse them.
        for (int i = 0; i < extraLines; ++i) LineUI::Create(group);
        for (const char* key : keys) Node(group, key, 5);
        // Nothing is laid out yet: the pattern, start and offset are filled in next, and the test
        // calls Layout when it is ready, often through Laid.
        auto* organizer = group->AddComponent<SkillOrganizer>();
        organizer->Formation = pattern;
        organizer->StartingPoint = sp;
        organizer->Offset = offset;
        return organizer;
    }
    SkillNode* Node(engine::Entity* group, const char* key, int cost) {
        // The entity's name is the skill's key, and it is by this name that the node finds its
        // skill; a name that matches none leaves it without one.
        engine::Entity* e = Box(scene, key, group, {0, 0}, {100, 100});
        auto* frame = e->AddComponent<engine::UiImage>();
        auto* node = e->AddComponent<SkillNode>();
        node->Cost = cost;
        node->Background = frame;
        node->Logo = Box(scene, "Logo", e, {0, 0}, {60, 60})->AddComponent<engine::UiImage>();
        // Only an address to compare by: the panel must end up holding the same pointer. There is
        // no sprite behind it, so nothing in these tests may read through it.
        node->Logo->Sprite = reinterpret_cast<const engine::Sprite*>(&logoStandIn);
        node->Marker = marker;
        node->Image = image;
        node->Title = title;
        node->Description = description;
        node->Price = price;
        node->Button = buy;
        node->ButtonText = buyText;
        return node;
    }
    static Vec2 At(const SkillNode* node) {
        return node->GetEntity().GetComponent<engine::UiRect>()->AnchoredPosition();
    }
    // Lays the group out and returns the nodes that took part. The check is an EXPECT because an
    // ASSERT cannot be used in a function that returns a value, so callers check the size before
    // they index.
    static std::vector<SkillNode*> Laid(SkillOrganizer* group) {
        EXPECT_EQ(group->Layout(), "");
        return group->Nodes();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }
    /// A real press and release on the panel's button, as the player makes it.
    void ClickBuy() { ASSERT_TRUE(ui->Click("Buy")); }

    // The scene owns the entities and components that the pointers below refer to; they are good
    // only as long as it lives.
    engine::Scene scene;
    engine::UiSystem* ui = nullptr;
    GameplayManager* gameplay = nullptr;
    Skills* skills = nullptr;
    engine::Entity* canvas = nullptr;
    engine::UiImage* image = nullptr;
    engine::UiText *title = nullptr, *description = nullptr, *price = nullptr, *buyText = nullptr;
    engine::Button* buy = nullptr;
    engine::UiRect* marker = nullptr;
    int logoStandIn = 0;
};

// ---- the four patterns ----

TEST_F(SkillTreeTest, ASerialGroupZigzagsEachNodeNeedingTheOneBefore) {
    // With the default offset of {100, 50}, each node goes half an offset to the right and the
    // height alternates between 0 and the full 50. The third node is thus at 2 * 50 = 100 and back
    // at height 0.
    auto nodes = Laid(Group(Pattern::Serial, {"Steal", "DoubleStealS", "DoubleStealL", "Dodge"}));
    const Vec2 expected[] = {{0, 0}, {50, 50}, {100, 0}, {150, 50}};
    ASSERT_EQ(nodes.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(At(nodes[i]).x, expected[i].x);
        EXPECT_FLOAT_EQ(At(nodes[i]).y, expected[i].y);
        EXPECT_EQ(nodes[i]->Prerequisite.Get(), i == 0 ? nullptr : nodes[i - 1]);
    }
}

TEST_F(SkillTreeTest, EachPatternPlacesItsNodesAndTheirPrerequisites) {
    struct Case {
        Pattern pattern;
        std::vector<const char*> keys;
        std::vector<Vec2> steps;  // in Offset steps from the starting point
        std::vector<int> needs;   // -1: none
    };
    // Each needs entry is the index of the node that must be owned first. The box and the branch
    // hold two chains from the first node, 0-1-2 and 0-3-4, while in a star all the others hang on
    // the centre. The star appears twice because its sixth node is optional.
    const Case cases[] = {
        {Pattern::Box5,
         {"Steal", "DoubleStealS", "DoubleStealL", "MoreKunaisS", "MoreKunaisL"},
         {{0, 0}, {1, 1}, {1, -1}, {-1, -1}, {-1, 1}},
         {-1, 0, 1, 0, 3}},
        {Pattern::BranchedOdd,
         {"Dodge", "Tornado", "Dive", "FireflyLink", "FireflyCharge"},
         {{0, 0}, {1, 1}, {2, 1}, {1, -1}, {2, -1}},
         {-1, 0, 1, 0, 3}},
        {Pattern::Star,
         {"ComboBuff", "CloneBuff", "PiercerBuff", "FlyerBuff", "SprayBuff", "LongerBuff"},
         {{0, 0}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}, {2, 0}},
         {-1, 0, 0, 0, 0, 0}},
        {Pattern::Star,
         {"ComboBuff", "CloneBuff", "PiercerBuff", "FlyerBuff", "SprayBuff"},
         {{0, 0}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}},
         {-1, 0, 0, 0, 0}},
    };
    // A start away from zero and unequal offsets show up a swapped axis or a forgotten start. Node
    // 1 of the box, for example, is expected at 30 + 200 = 230 and -20 + 150 = 130.
    const Vec2 sp{30, -20}, offset{200, 150};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.pattern));
        SCOPED_TRACE(c.keys.size());
        SkillOrganizer* group = Group(c.pattern, c.keys, sp, offset);
        auto nodes = Laid(group);
        ASSERT_EQ(nodes.size(), c.keys.size());
        // Every node but the first has one prerequisite, and each such pair has one line.
        EXPECT_EQ(group->Lines().size(), c.keys.size() - 1);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(At(nodes[i]).x, sp.x + offset.x * c.steps[i].x);
            EXPECT_FLOAT_EQ(At(nodes[i]).y, sp.y + offset.y * c.steps[i].y);
            EXPECT_EQ(nodes[i]->Prerequisite.Get(), c.needs[i] < 0 ? nullptr : nodes[c.needs[i]]);
        }
        // Switches the finished group off so that the next case has the only active one on the
        // canvas.
        group->GetEntity().SetActive(false);
    }
}

TEST_F(SkillTreeTest, APatternRefusesTheWrongNumberOfNodesOrTooManyLines) {
    struct Case {
        Pattern pattern;
        int nodes;
        int lines;
        const char* failure;
    };
    // A pattern needs one line fewer than it has nodes, and the refusal names the surplus: five
    // nodes need 4, so 6 lines are 2 too many, and two nodes need 1, so 3 are again 2 too many.
    // The value 7 is cast in to reach a formation that no pattern has.
    const Case cases[] = {
        {Pattern::Star, 4, 0, "Star Pattern - Need 5-6 skills for this pattern"},
        {Pattern::Star, 7, 0, "Star Pattern - Need 5-6 skills for this pattern"},
        {Pattern::Box5, 4, 0, "Box Pattern - Need 5 skills for this pattern"},
        {Pattern::Box5, 6, 0, "Box Pattern - Need 5 skills for this pattern"},
        {Pattern::BranchedOdd, 4, 0,
         "Branch Pattern - Need an odd number of skills for this pattern"},
        {Pattern::Box5, 5, 6, "You have too many lines, need to delete 2"},
        {Pattern::Serial, 2, 3, "You have too many lines, need to delete 2"},
        {static_cast<Pattern>(7), 5, 0, "Formation out of range"},
    };
    const std::vector<const char*> keys{"Steal", "Dodge", "Dive", "Tornado", "CloneBuff",
                                        "FlyerBuff", "SprayBuff"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        SkillOrganizer* group =
            Group(c.pattern, std::vector<const char*>(keys.begin(), keys.begin() + c.nodes), {},
                  {100, 50}, c.lines);
        EXPECT_EQ(group->Layout(), c.failure);
        // A refusal must come before any node is tied to another, so a group is either laid out in
        // full or left alone.
        for (SkillNode* node : group->Nodes()) EXPECT_FALSE(node->Prerequisite);
        group->GetEntity().SetActive(false);
    }
}

TEST_F(SkillTreeTest, LinesRunFromEachPrerequisiteToItsNodeAndSwitchedOffNodesTakeNoPart) {
    SkillOrganizer* group = Group(Pattern::Serial, {"Steal", "Dodge", "Dive"}, {}, {100, 50}, 1);
    engine::Entity& dive = *group->GetEntity().FindChild("Dive");
    // This has to happen before the layout, which counts only active nodes; two are left, and they
    // need exactly the one line laid in.
    dive.SetActive(false);
    auto nodes = Laid(group);
    ASSERT_EQ(nodes.size(), 2u);
    ASSERT_EQ(group->Lines().size(), 1u) << "the line laid in first serves";
    auto* rect = group->Lines()[0]->GetEntity().GetComponent<engine::UiRect>();
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, 0);
    // The line joins {0, 0} and {50, 50}, so it is about 70.71 long and turned by 45 degrees.
    EXPECT_NEAR(rect->Size.x, std::sqrt(50.0f * 50 + 50 * 50), 1e-3);
    EXPECT_NEAR(rect->Rotation(), 45, 1e-3);

    // A line straight up is as long as the gap and turned a quarter.
    group->Lines()[0]->Set({0, 0}, {0, 10});
    EXPECT_NEAR(rect->Size.x, 10, 1e-4);
    EXPECT_NEAR(rect->Rotation(), 90, 1e-3);
}

TEST_F(SkillTreeTest, ANodeNamedForNoSkillTakesNoPartAndBreaksNothing) {
    SkillOrganizer* group = Group(Pattern::Serial, {"Steal", "Bogus", "Dodge"});
    // Long enough for the nodes to look up their skills and refresh, so the checks see how the
    // unknown one settles.
    Frames(20);
    engine::Entity& bogus = *group->GetEntity().FindChild("Bogus");
    SkillNode* node = bogus.GetComponent<SkillNode>();
    EXPECT_EQ(node->Skill, nullptr);
    EXPECT_FALSE(node->Enabled());
    EXPECT_FALSE(node->AvailableForPurchase());
    // Called directly although the node is disabled, since disabling does not stop plain method
    // calls; both must do nothing when there is no skill.
    node->Activate(true);
    node->Purchase();
    EXPECT_EQ(Posted("ui_skillmenu_selection"), 0);
    auto nodes = Laid(group);
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(nodes[1]->Prerequisite.Get(), nodes[0]) << "Dodge follows Steal straight on";
}

// ---- nodes at play ----

class SkillNodeTest : public SkillTreeTest {
protected:
    // Adds three nodes in a chain, each costing 5 points and needing the one before, and starts
    // without any points.
    void SetUp() override {
        SkillTreeTest::SetUp();
        group = Group(Pattern::Serial, {"Steal", "DoubleStealS", "DoubleStealL"});
        nodes = Laid(group);
        Frames(20);  // past the nodes' first refresh
    }
    SkillOrganizer* group = nullptr;
    std::vector<SkillNode*> nodes;
};

TEST_F(SkillNodeTest, NodesColourThemselvesOwnedBuyableOrLocked) {
    // Reads the state back from the colours alone. Owned needs both the owned frame and a lit
    // logo; with the plain frame the logo decides between buyable and locked. Any other mix gives
    // a question mark, which matches no expectation.
    const auto state = [](const SkillNode* n) {
        if (n->Background->Color == SkillNode::OwnedFrame && n->Logo->Color == SkillNode::LitLogo)
            return "owned";
        if (n->Background->Color == SkillNode::PlainFrame)
            return n->Logo->Color == SkillNode::LitLogo ? "buyable" : "locked";
        return "?";
    };
    EXPECT_STREQ(state(nodes[0]), "locked") << "no points";
    skills->AddSkillPoints(5);  // every change recolours the tree
    EXPECT_STREQ(state(nodes[0]), "buyable");
    EXPECT_STREQ(state(nodes[1]), "locked") << "its prerequisite is not owned";
    // Set directly, so no points are spent and the nodes are not told; they are refreshed by hand.
    // The 5 points are still there and cover the second node.
    Skills::Steal.SetBought(true);
    nodes[0]->Refresh();
    nodes[1]->Refresh();
    EXPECT_STREQ(state(nodes[0]), "owned");
    EXPECT_STREQ(state(nodes[1]), "buyable");

    // Ownership does not count in the tutorial, so the bought first node looks buyable again and
    // the second one loses the prerequisite it had.
    gameplay->TutorialMode = true;  // nothing is enabled: only roots can be bought
    for (SkillNode* n : nodes) n->Refresh();
    EXPECT_STREQ(state(nodes[0]), "buyable");
    EXPECT_STREQ(state(nodes[1]), "locked");
    gameplay->TutorialMode = false;
}

TEST_F(SkillNodeTest, SelectingANodeFillsThePanelAndOffersBuyOnlyWhenItCanBeBought) {
    nodes[0]->Activate(true);
    EXPECT_EQ(Posted("ui_skillmenu_selection"), 1);
    // The marker is moved under the chosen node and set to its centre, so it follows that node
    // wherever it is laid out.
    EXPECT_EQ(marker->GetEntity().Parent(), nodes[0]->EntityPtr());
    EXPECT_FLOAT_EQ(marker->AnchoredPosition().x, 0);
    EXPECT_EQ(title->Text, "THIEF");
    EXPECT_EQ(description->Text, Skills::Steal.Description);
    EXPECT_EQ(price->Text, "Cost: 5 Pts");
    EXPECT_EQ(image->Sprite, nodes[0]->Logo->Sprite);
    // The button is visible but greyed out while the points are short; it disappears only when the
    // skill is already owned.
    EXPECT_TRUE(buy->GetEntity().ActiveSelf());
    EXPECT_FALSE(buy->Interactable) << "no points";
    EXPECT_EQ(buyText->Color, SkillNode::GreyText);
    EXPECT_EQ(SkillMenu::SelectedKey(), "Steal");

    // Exactly the price, so having just enough must be sufficient. The panel is filled again by
    // the next Activate.
    skills->AddSkillPoints(5);
    nodes[0]->Activate(false);
    EXPECT_EQ(Posted("ui_skillmenu_selection"), 1) << "a silent selection";
    EXPECT_TRUE(buy->Interactable);
    EXPECT_EQ(buyText->Color, SkillNode::LitLogo);

    Skills::Steal.SetBought(true);  // an owned skill has nothing to buy
    nodes[0]->Activate(false);
    EXPECT_FALSE(buy->GetEntity().ActiveSelf());
}

TEST_F(SkillNodeTest, BuyPurchasesTheSelectedSkillOnceAndOnlyThatOne) {
    // Ten points pay for exactly two nodes at 5 each, so a purchase made twice or for the wrong
    // node would show in the points.
    skills->AddSkillPoints(10);
    nodes[1]->Activate(false);  // locked: its Buy cannot be pressed
    EXPECT_FALSE(ui->Click("Buy"));
    EXPECT_FALSE(Skills::DoubleStealS.Bought());

    nodes[0]->Activate(false);
    ClickBuy();
    EXPECT_TRUE(Skills::Steal.Bought());
    EXPECT_EQ(skills->Points(), 5);
    EXPECT_EQ(Posted("ui_skillmenu_activate"), 1);
    EXPECT_FALSE(buy->Interactable);
    EXPECT_EQ(nodes[0]->Background->Color, SkillNode::OwnedFrame);
    EXPECT_EQ(nodes[1]->Logo->Color, SkillNode::LitLogo) << "the next one is buyable now";
    EXPECT_FALSE(ui->Click("Buy"));
    // Calls the button directly, past the check that made the click above return false, so the
    // purchase itself has to refuse a skill that is already owned.
    buy->PointerClick();  // a second press in the same frame, before the button greyed out
    EXPECT_EQ(skills->Points(), 5) << "a second press buys nothing";

    nodes[1]->Activate(false);
    ClickBuy();  // the button now answers the second node only
    // If the first node were still listening to the shared button, it would answer this press too;
    // the points reaching exactly 0 and the third skill staying unbought show that only the
    // selected node did.
    EXPECT_TRUE(Skills::DoubleStealS.Bought());
    EXPECT_EQ(skills->Points(), 0);
    EXPECT_FALSE(Skills::DoubleStealL.Bought());
}

TEST_F(SkillNodeTest, APurchaseThePointsDoNotCoverIsUndone) {
    // One point short of the price of 5. The skill must end up not bought, the points untouched
    // and the purchase sound unplayed.
    skills->AddSkillPoints(4);
    nodes[0]->Purchase();  // straight at it, past the button's guard
    EXPECT_FALSE(Skills::Steal.Bought());
    EXPECT_EQ(skills->Points(), 4);
    EXPECT_EQ(Posted("ui_skillmenu_activate"), 0);
}

// ---- the menu ----

class SkillMenuTest : public SkillTreeTest {
protected:
    void SetUp() override {
        SkillTreeTest::SetUp();
        // The page is created inactive so that the menu starts only when its fields are filled in;
        // it is switched on at the very end.
        engine::Entity* page = scene.CreateEntity("Skill Menu", canvas, false);
        page->AddComponent<engine::UiRect>()->StretchToParent();
        engine::Entity* viewport = Box(scene, "Skill Tree", page, {-300, 0}, {400, 300});
        viewport->AddComponent<engine::UiImage>();
        auto* mask = viewport->AddComponent<engine::Mask>();
        // Starts switched off, because the menu is expected to turn it on when it opens.
        mask->SetEnabled(false);
        // Three pages of the viewport's width, 3 * 400 = 1200, to match the page count set below.
        engine::Entity* pages = Box(scene, "Pages", viewport, {0, 0}, {1200, 300});
        auto* view = viewport->AddComponent<engine::PagedScrollView>();
        view->Content = pages->GetComponent<engine::UiRect>();
        view->PageCount = 3;
        group = Group(Pattern::Serial, {"Steal", "Dodge"});
        // Group always builds under the canvas, so the group is moved into the scrolled content
        // afterwards, before it is laid out.
        group->GetEntity().SetParent(pages, false);
        nodes = Laid(group);
        points = Box(scene, "Points", page, {0, 400}, {400, 50})->AddComponent<engine::UiText>();
        menu = page->AddComponent<SkillMenu>();
        menu->Default = nodes[0];
        menu->Mask = mask;
        menu->SkillTree = view;
        menu->AvailablePoints = points;
        skills->AddSkillPoints(12);
        // Drops whatever was posted while the scene was being built, so any sound counted later
        // comes from the menu itself.
        engine::AudioBus::BeginFrame();
        page->SetActive(true);
    }
    SkillOrganizer* group = nullptr;
    std::vector<SkillNode*> nodes;
    engine::UiText* points = nullptr;
    SkillMenu* menu = nullptr;
};

TEST_F(SkillMenuTest, OpeningShowsTheDefaultSkillSilentlyAndThePointsFollowEveryPurchase) {
    EXPECT_EQ(SkillMenu::Inst, menu);
    // The mask and the points label are ready after one frame; the default skill is checked only
    // after twenty more, when the nodes have had their first refresh.
    Frames(1);
    EXPECT_TRUE(menu->Mask->Enabled());
    EXPECT_EQ(points->Text, "Skill Points: 12");
    Frames(20);
    EXPECT_EQ(title->Text, "THIEF");
    EXPECT_EQ(Posted("ui_skillmenu_selection"), 0);
    // No node was selected by the test, so this buys the default one: 12 points less its price of
    // 5 leaves 7.
    ClickBuy();
    EXPECT_EQ(points->Text, "Skill Points: 7") << "without reopening the menu";
}

TEST_F(SkillMenuTest, EachPageChangeSoundsOnce) {
    Frames(20);
    // Without the slide the page changes within the call, so the sound can be counted before any
    // frame has run.
    menu->SkillTree->SetPage(1, false);
    EXPECT_EQ(Posted("ui_skillnext"), 1);
    menu->SkillTree->SetPage(1, false);
    EXPECT_EQ(Posted("ui_skillnext"), 1) << "no change, no sound";
    // This change slides over several frames. The second of frames below lets it finish, and the
    // page must be announced once in all, not once for each frame of the slide.
    menu->SkillTree->SetPage(2);
    for (int i = 0; i < 60; ++i) Frames(1);
    EXPECT_EQ(Posted("ui_skillnext"), 2);
}

}  // namespace
