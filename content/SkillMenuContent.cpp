/*
 * Builds the skill menu page: a paged tree of skill nodes on the left, an info panel with the buy
 * button on the right, and a title, points and back button around them. The tree comes from the
 * table in Groups(), where each group becomes an entity with lines, nodes and a SkillOrganizer
 * that places them. The info panel is built first because every node is given pointers to its
 * parts, so all nodes share one picture, text, price, button and marker. The page stays inactive
 * until its SkillMenu is wired up.
 */
#include "content/SkillMenuContent.h"

#include <string>
#include <utility>
#include <vector>

#include "content/UiBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/FitWidth.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PagedScrollView.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"
#include "engine/ui/UiText.h"
#include "game/skills/LineUI.h"
#include "game/skills/SkillMenu.h"
#include "game/skills/SkillNode.h"
#include "game/skills/SkillOrganizer.h"

namespace content {

namespace {

using engine::Vec2;
using Pattern = SkillOrganizer::Pattern;

constexpr engine::Color TextColor = palette::Title;
constexpr engine::Color SoftText{0.8f, 0.78f, 0.95f, 0.9f};
constexpr engine::Color Accent{0.85f, 1, 0.54f, 1};
constexpr engine::Color LineColor{0.78f, 0.96f, 0.42f, 0.55f};

// The size of the viewport and also of one page; page centres, titles and the strip's width are
// all worked out from it.
constexpr Vec2 ViewSize{960, 620};
constexpr float NodeSize = 130;

// Key serves twice: it names the node's entity and, after "skills/", its logo sprite, so renaming
// a skill here needs a sprite of the new name.
struct NodePlan {
    const char* Key;
    int Cost;
};
// Page counts from 0 and must stay below PageCount. Groups may share a page, as the firefly and
// move skills do on page 1; both are then centred on the same point, and only StartingPoint and
// Offset keep their nodes apart.
struct GroupPlan {
    const char* Name;
    int Page;
    Pattern Formation;
    Vec2 StartingPoint;  // from the page's centre
    Vec2 Offset;
    std::vector<NodePlan> Nodes;
};

// The tree: the thief's skills first and cheapest (Steal, the tutorial's purchase, at the
// centre), then the fireflies and the moves, then the buffs.
const std::vector<GroupPlan>& Groups() {
    // Built on the first call and kept, so the reference handed out stays valid. "Steal" must
    // remain the first node of its group: BuildTree looks only at first nodes when it picks the
    // default.
    static const std::vector<GroupPlan> groups{
        {"Thief Skills", 0, Pattern::Box5, {0, -20}, {210, 150},
         {{"Steal", 1}, {"DoubleStealS", 3}, {"DoubleStealL", 6}, {"MoreKunaisS", 3},
          {"MoreKunaisL", 6}}},
        {"Firefly Skills", 1, Pattern::Serial, {-390, 30}, {230, 150},
         {{"MoreFireflies", 5}, {"FireflyLink", 8}, {"FireflyRevenge", 10},
          {"FireflyCharge", 12}}},
        {"Move Skills", 1, Pattern::BranchedOdd, {140, -130}, {210, 110},
         {{"Dodge", 4}, {"Tornado", 8}, {"Dive", 8}}},
        {"Buff Skills", 2, Pattern::Star, {-110, -20}, {200, 150},
         {{"ComboBuff", 6}, {"CloneBuff", 10}, {"PiercerBuff", 10}, {"FlyerBuff", 12},
          {"SprayBuff", 12}, {"LongerBuff", 15}}},
    };
    return groups;
}
// One title for each page: BuildTree reads this array up to PageCount, so the two must grow
// together.
const char* const PageTitles[] = {"THE THIEF", "FIREFLIES & MOVES", "BUFFS"};
constexpr int PageCount = 3;

const engine::Sprite* Sprite(engine::Scene& scene, const std::string& path) {
    return scene.LoadResource<engine::Sprite>(path);
}

// With a null `sprite` the image starts empty, as the info panel's picture does until a node fills
// it in.
engine::UiImage* AddImage(engine::Scene& scene, engine::Entity& e, const char* sprite,
                          bool takesTouches) {
    auto* image = e.AddComponent<engine::UiImage>();
    if (sprite) image->Sprite = Sprite(scene, sprite);
    image->RaycastTarget = takesTouches;
    return image;
}

/// A button with the game's frame and a label; returns the label.
engine::UiText* AddButton(engine::Scene& scene, engine::Entity& e, const char* text,
                          std::function<void()> onClick) {
    // The entity must already have its UiRect, as those from UiBox do, because the label takes its
    // size from it. The font follows the height: a button 90 high gets 90 * 0.45 = 40.5.
    auto* image = AddImage(scene, e, "ui/button", true);
    auto* button = e.AddComponent<engine::Button>();
    button->TargetGraphic = image;
    // An empty function is not subscribed. "Buy" passes nullptr for this reason, since its button
    // is handed to the nodes instead.
    if (onClick) button->OnClick += std::move(onClick);
    const Vec2 size = e.GetComponent<engine::UiRect>()->Size;
    return UiLabel(*UiBox(scene, "Label", &e, {0.5f, 0.5f}, {0, 0}, size), text, size.y * 0.45f,
                   Accent);
}

/// The shared panel parts every node writes into.
struct Panel {
    // The rect rather than the image, because the marker is moved about and its picture stays the
    // same.
    engine::UiRect* Marker = nullptr;
    engine::UiImage* Image = nullptr;
    engine::UiText* Title = nullptr;
    engine::UiText* Description = nullptr;
    engine::UiText* Price = nullptr;
    engine::Button* Buy = nullptr;
    engine::UiText* BuyText = nullptr;
};

Panel BuildInfoPanel(engine::Scene& scene, engine::Entity* page) {
    Panel panel;
    // Spans 280 to 720 across the layout, while the tree ends at -250 + 480 = 230. The 50 units
    // between them are where the next page arrow stands.
    engine::Entity* info = UiBox(scene, "Skill Info", page, {0.5f, 0.5f}, {500, -10}, {440, 620});
    AddImage(scene, *info, "ui/panel", true);  // shields the tree's drags
    engine::Entity* image = UiBox(scene, "Skill Image", info, {0.5f, 1}, {0, -130}, {170, 170});
    panel.Image = AddImage(scene, *image, nullptr, false);
    panel.Title = UiLabel(*UiBox(scene, "Skill Title", info, {0.5f, 1}, {0, -255}, {400, 50}), "",
                          34, TextColor);
    panel.Title->BestFit = true;
    panel.Description = UiLabel(
        *UiBox(scene, "Skill Description", info, {0.5f, 1}, {0, -365}, {380, 150}), "", 25,
        SoftText);
    panel.Description->Wrap = true;
    panel.Price = UiLabel(*UiBox(scene, "Skill Price", info, {0.5f, 0}, {0, 165}, {400, 46}), "",
                          30, Accent);
    engine::Entity* buy = UiBox(scene, "Buy", info, {0.5f, 0}, {0, 80}, {260, 90});
    panel.BuyText = AddButton(scene, *buy, "Buy", nullptr);
    panel.Buy = buy->GetComponent<engine::Button>();

    // The marker is moved onto the selected node.
    engine::Entity* marker =
        UiBox(scene, "Selection Marker", info, {0.5f, 0.5f}, {0, 0}, {NodeSize + 34, NodeSize + 34});
    // Takes no touches: it lies over the selected node, 17 units wider on every side, and would
    // otherwise swallow the clicks meant for it.
    AddImage(scene, *marker, "skills/marker", false);
    panel.Marker = marker->GetComponent<engine::UiRect>();
    return panel;
}

// Makes one node and connects it to the shared panel. It is created at the group's centre; its
// real place comes from the organiser's Layout, once all the group's nodes exist.
SkillNode* BuildNode(engine::Scene& scene, engine::Entity* group, const NodePlan& plan,
                     const Panel& panel) {
    engine::Entity* e = UiBox(scene, plan.Key, group, {0.5f, 0.5f}, {0, 0}, {NodeSize, NodeSize});
    auto* frame = AddImage(scene, *e, "skills/node", true);
    auto* button = e->AddComponent<engine::Button>();
    button->TargetGraphic = frame;
    engine::Entity* logoBox =
        UiBox(scene, "Logo", e, {0.5f, 0.5f}, {0, 0}, {NodeSize * 0.66f, NodeSize * 0.66f});
    // The logo lets touches through to the frame below it, so the whole node is clickable. The
    // path is a temporary string that lives until this call returns, long enough for the sprite to
    // be loaded.
    auto* logo = AddImage(scene, *logoBox, (std::string("skills/") + plan.Key).c_str(), false);

    auto* node = e->AddComponent<SkillNode>();
    node->Cost = plan.Cost;
    node->Background = frame;
    node->Logo = logo;
    node->Marker = panel.Marker;
    node->Image = panel.Image;
    node->Title = panel.Title;
    node->Description = panel.Description;
    node->Price = panel.Price;
    // Not the button on this node, which only selects it, but the info panel's single buy button,
    // shared by all nodes.
    node->Button = panel.Buy;
    node->ButtonText = panel.BuyText;
    // The click handler holds a handle instead of the raw pointer, so a click after the node is
    // gone finds null and does nothing.
    engine::Handle<SkillNode> self = node;
    button->OnClick += [self] {
        if (SkillNode* n = self.Get()) n->Activate(true);
    };
    return node;
}

/// One group of nodes on its page, laid out by its organiser; the lines come first so that
/// the nodes cover their ends.
SkillNode* BuildGroup(engine::Scene& scene, engine::Entity* pages, const GroupPlan& plan,
                      const Panel& panel) {
    // Page centres are measured from the strip's left edge: page 0 is at 960 * 0.5 = 480, page 1
    // at 1440 and page 2 at 2400.
    const Vec2 centre{ViewSize.x * (static_cast<float>(plan.Page) + 0.5f), 0};
    engine::Entity* group = UiBox(scene, plan.Name, pages, {0, 0.5f}, centre, ViewSize);
    // One line fewer than there are nodes: the five thief skills get four. Starting at 1 also
    // means that a group with one node or none gets no line.
    for (std::size_t i = 1; i < plan.Nodes.size(); ++i) LineUI::Create(group);
    SkillNode* first = nullptr;
    for (const NodePlan& n : plan.Nodes) {
        SkillNode* node = BuildNode(scene, group, n, panel);
        if (!first) first = node;
    }
    // The organiser comes last, since Layout needs the lines, the nodes and the three settings in
    // place. A failed layout returns its reason, which is logged, and the menu is still built.
    auto* organizer = group->AddComponent<SkillOrganizer>();
    organizer->Formation = plan.Formation;
    organizer->StartingPoint = plan.StartingPoint;
    organizer->Offset = plan.Offset;
    if (const std::string failure = organizer->Layout(); !failure.empty())
        engine::Log::Error("Skill menu: ", plan.Name, ": ", failure);
    return first;
}

/// The paged viewport over the tree; returns the view.
engine::PagedScrollView* BuildTree(engine::Scene& scene, engine::Entity* page, const Panel& panel,
                                   SkillNode*& defaultNode) {
    // `defaultNode` is both read and written: the caller passes it in as null, and it stays null
    // if no group begins with "Steal".
    engine::Entity* viewport = UiBox(scene, "Skill Tree", page, {0.5f, 0.5f}, {-250, -10}, ViewSize);
    AddImage(scene, *viewport, "ui/panel", true);  // what a drag lands on
    auto* mask = viewport->AddComponent<engine::Mask>();
    mask->SetEnabled(false);  // the menu switches it on as it starts
    engine::Entity* pages = UiBox(scene, "Pages", viewport, {0, 0.5f}, {0, 0},
                                  {ViewSize.x * PageCount, ViewSize.y});
    // With its pivot on the left edge, the strip starts at the viewport's left edge and shows page
    // 0 at offset zero. A centred pivot would push half of its 2880 units out to the left.
    pages->GetComponent<engine::UiRect>()->Pivot = {0, 0.5f};
    // Titles and numbers are children of the strip, so they scroll along with their page. Both are
    // centred on it, the title 45 units below the top edge and the number 32 above the bottom one.
    for (int p = 0; p < PageCount; ++p) {
        const Vec2 at{ViewSize.x * (static_cast<float>(p) + 0.5f), ViewSize.y * 0.5f - 45};
        UiLabel(*UiBox(scene, "Page Title", pages, {0, 0.5f}, at, {700, 44}), PageTitles[p], 30,
                SoftText);
        UiLabel(*UiBox(scene, "Page Number", pages, {0, 0.5f},
                       {at.x, -ViewSize.y * 0.5f + 32}, {200, 30}),
                (std::to_string(p + 1) + " / " + std::to_string(PageCount)).c_str(), 22, SoftText);
    }
    for (const GroupPlan& plan : Groups()) {
        SkillNode* first = BuildGroup(scene, pages, plan, panel);
        if (!defaultNode && first && first->GetEntity().Name() == "Steal") defaultNode = first;
    }
    auto* view = viewport->AddComponent<engine::PagedScrollView>();
    view->Content = pages->GetComponent<engine::UiRect>();
    view->PageCount = PageCount;
    return view;
}

/// Arrows beside the tree for a mouse, which would rather click than drag.
void BuildPageArrows(engine::Scene& scene, engine::Entity* page, engine::PagedScrollView* view) {
    // The arrows' handlers keep a handle to the view, so they do nothing once it is gone.
    engine::Handle<engine::PagedScrollView> tree = view;
    // Half the tree's width plus 10, which centres each arrow just outside the edge: the next
    // arrow is at -250 + 490 = 240 and reaches from 205 to 275, stopping 5 units short of the info
    // panel.
    const float side = ViewSize.x * 0.5f + 10;
    engine::Entity* previous =
        UiBox(scene, "Previous Page", page, {0.5f, 0.5f}, {-250 - side, -10}, {70, 120});
    AddButton(scene, *previous, "<", [tree] {
        if (tree) tree->SetPage(tree->CurrentPage() - 1);
    });
    engine::Entity* next =
        UiBox(scene, "Next Page", page, {0.5f, 0.5f}, {-250 + side, -10}, {70, 120});
    AddButton(scene, *next, ">", [tree] {
        if (tree) tree->SetPage(tree->CurrentPage() + 1);
    });
}

}  // namespace

// May be called more than once: if the line template is already there it returns at once, so
// building the page again does not register it twice.
void RegisterSkillTreeTemplates(engine::Scene& scene) {
    if (scene.FindTemplate(LineUI::TypeName)) return;
    scene.RegisterTemplate(LineUI::TypeName, [](engine::Entity& root) {
        auto* rect = root.AddComponent<engine::UiRect>();
        rect->Pivot = {0, 0.5f};  // the line starts at its position
        // No length yet, only the thickness; a line has nothing to show until it is given its
        // length.
        rect->Size = {0, 6};
        auto* image = root.AddComponent<engine::UiImage>();
        image->Color = LineColor;
        image->RaycastTarget = false;
        root.AddComponent<LineUI>();
    });
}

// The page is created inactive and switched on in the last step, so its components do not start
// before the menu's fields are set. `back` runs when the "Back" button is clicked; an empty one
// leaves the button without effect.
engine::Entity* BuildSkillMenuPage(engine::Scene& scene, engine::Entity* container,
                                   std::function<void()> back) {
    // Has to come before the tree, whose groups create their lines while they are being built.
    RegisterSkillTreeTemplates(scene);
    engine::Entity* page = scene.CreateEntity("Skill Menu", container, false);
    auto* rect = page->AddComponent<engine::UiRect>();
    rect->StretchToParent();
    rect->SetAnchoredPosition({0, SkillMenuRise});
    // Everything is laid out on the reference canvas and shrinks to stay whole on a tall window.
    engine::Entity* layout = UiBox(scene, "Layout", page, {0.5f, 0.5f}, {0, 0},
                                   {engine::UiScreen::ReferenceWidth, engine::UiScreen::ReferenceHeight});
    layout->AddComponent<engine::FitWidth>();

    UiLabel(*UiBox(scene, "Title", layout, {0.5f, 1}, {0, -62}, {700, 80}), "SKILLS", 62, TextColor);
    // Shares its height with the title, so the text is aligned left: it begins at -250 - 450 =
    // -700, well away from the centred title.
    engine::Entity* pointsBox = UiBox(scene, "Skill Points", layout, {0.5f, 1}, {-250, -62}, {900, 60});
    engine::UiText* points = UiLabel(*pointsBox, "Skill Points: 0", 36, Accent);
    points->Alignment = engine::TextAlign::Left;

    const Panel panel = BuildInfoPanel(scene, layout);
    SkillNode* defaultNode = nullptr;
    engine::PagedScrollView* view = BuildTree(scene, layout, panel, defaultNode);
    BuildPageArrows(scene, layout, view);
    // Without a default node the marker stays where BuildInfoPanel put it, in the middle of the
    // info panel.
    if (defaultNode) {
        // Parked on the default node from the start, the marker never shows out of place.
        panel.Marker->GetEntity().SetParent(defaultNode->EntityPtr(), false);
        // The marker's rect is anchored to the centre of its parent, so a zero offset after the
        // change of parent puts it right over the node.
        panel.Marker->SetAnchoredPosition({0, 0});
    }

    engine::Entity* backBox = UiBox(scene, "Back", layout, {0.5f, 0}, {500, 60}, {260, 80});
    AddButton(scene, *backBox, "Back", std::move(back));

    auto* menu = page->AddComponent<SkillMenu>();
    menu->Default = defaultNode;
    // The mask sits on the same entity as the scroll view. BuildTree left it disabled, and the
    // menu needs this pointer to switch it on.
    menu->Mask = view->GetEntity().GetComponent<engine::Mask>();
    menu->SkillTree = view;
    menu->AvailablePoints = points;
    page->SetActive(true);
    return page;
}

}  // namespace content
