/*
 * Builds the menu screens as separate canvas roots, stacked by sorting order and created switched
 * off. Small helpers make the canvases, images, labels and buttons; the screen builders place
 * these and hand the pieces to the menu components, which the buttons call back when clicked. Some
 * links are made by looking up roots built earlier: the level must exist before the main menu, the
 * social handler before the main and victory menus, and the score row template before the victory
 * menu.
 */
#include "content/MenuContent.h"

#include <string>
#include <utility>

#include "content/UiBuilder.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "content/SettingsContent.h"
#include "content/SkillMenuContent.h"
#include "engine/ui/FitWidth.h"
#include "game/menus/LeaderboardScreen.h"
#include "game/menus/LoadingScreen.h"
#include "game/menus/MainMenu.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/ScrollRow.h"
#include "game/menus/StartMenu.h"
#include "game/menus/VictoryBanner.h"
#include "game/menus/VictoryMenu.h"
#include "game/persistence/MonoCache.h"
#include "game/settings/SettingsPanel.h"
#include "game/social/SocialHandler.h"
#include "game/world/Level.h"

namespace content {

namespace {
using engine::Color;
using engine::Vec2;

constexpr Color TitleColor = palette::Title;
constexpr Color TextColor = palette::Text;
constexpr Color LabelColor = palette::Label;
constexpr Color GlowColor = palette::Glow;
constexpr Color Shade{0.02f, 0.01f, 0.05f, 0.55f};
/// Deeper behind the leaderboard: its rows must read over the menu it covers.
constexpr Color DeepShade{0.02f, 0.01f, 0.05f, 0.85f};
// Fully opaque, unlike the two shades, so nothing of the scene shows through while the loading
// screen is up.
constexpr Color Cover{0.07f, 0.05f, 0.12f, 1};
constexpr Color PressedTint = palette::Pressed;

// Above the HUD, under the popups (60); the cover and the board over everything.
constexpr int MenuSortingOrder = 20;
// Between the HUD's canvases, which go up to 12, and the main menu at 20, so the main menu covers
// the pause button.
constexpr int PauseSortingOrder = 15;
constexpr int VictorySortingOrder = 50;
// Higher than both screens that can open the board, the main menu at 20 and the victory screen at
// 50.
constexpr int BoardSortingOrder = 70;
constexpr int LoadingSortingOrder = 90;

/// The slide between the pages: quick off the mark, settling gently.
constexpr float SlideSeconds = 0.7f;
constexpr float SlideCurve = 0.5f;

constexpr Vec2 WideButton{360, 110};
constexpr Vec2 SmallButton{250, 96};
constexpr Vec2 RoundButton{110, 110};
constexpr int BoardRows = 10;
// What each screen needs across; on a narrower window it shrinks to fit.
constexpr float StartPageWidth = 1300;
constexpr float VictoryWidth = 1100;
constexpr float BoardWidth = 1000;
constexpr float CoverWidth = 1000;
constexpr float BoardRowHeight = 52;

// A screen is a root of its own, so it is switched on and off and sorted independently of the
// others.
engine::Entity* ScreenCanvas(engine::Scene& scene, const char* name, int order, bool active) {
    engine::Entity* root = scene.CreateEntity(name, nullptr, active);
    root->AddComponent<engine::Canvas>()->SortingOrder = order;
    root->AddComponent<engine::UiRect>()->StretchToParent();
    return root;
}

// The child is created active, so it appears together with its parent and needs no waking of its
// own.
engine::Entity* Stretched(engine::Scene& scene, const char* name, engine::Entity* parent) {
    engine::Entity* e = scene.CreateEntity(name, parent, true);
    e->AddComponent<engine::UiRect>()->StretchToParent();
    return e;
}

/// A stretched frame whose content shrinks to fit a window narrower than `width`.
engine::Entity* Fitted(engine::Scene& scene, const char* name, engine::Entity* parent, float width) {
    engine::Entity* e = Stretched(scene, name, parent);
    e->AddComponent<engine::FitWidth>()->DesignWidth = width;
    return e;
}

engine::UiImage* Image(engine::Entity& e, const engine::Scene& scene, const char* sprite,
                       bool blocksTouches) {
    auto* image = e.AddComponent<engine::UiImage>();
    // Backdrops and covers pass null and get just a colour; the image is still there to take
    // touches.
    if (sprite) image->Sprite = scene.LoadResource<engine::Sprite>(sprite);
    image->RaycastTarget = blocksTouches;
    return image;
}

/// A button named `name` with its label, calling `action` when clicked.
engine::Button* MenuButton(engine::Scene& scene, const char* name, engine::Entity* parent,
                           Vec2 anchor, Vec2 at, Vec2 size, const char* label, float fontSize,
                           std::function<void()> action, const char* sprite = "ui/button") {
    // The button entity carries the image that takes touches and is tinted on a press; the label
    // is a child of the same size, and its text shrinks to fit. A long word such as "Leaderboard"
    // therefore stays inside a 250-unit button.
    engine::Entity* e = UiBox(scene, name, parent, anchor, at, size);
    auto* image = Image(*e, scene, sprite, true);
    auto* button = e->AddComponent<engine::Button>();
    button->TargetGraphic = image;
    button->PressedColor = PressedTint;
    // An empty action leaves the button without a subscriber, so a click does nothing until one is
    // added elsewhere.
    if (action) button->OnClick.Subscribe(std::move(action));
    engine::UiText* text = UiLabel(*UiBox(scene, "Label", e, {0.5f, 0.5f}, {0, 0}, size),
                                   label, fontSize, LabelColor);
    text->BestFit = true;
    return button;
}

engine::UiText* Text(engine::Scene& scene, const char* name, engine::Entity* parent, Vec2 anchor,
                     Vec2 at, Vec2 size, const char* text, float fontSize, Color color) {
    return UiLabel(*UiBox(scene, name, parent, anchor, at, size), text, fontSize, color);
}

/// A root entity built earlier, still switched off as everything is while the scene is built.
engine::Entity* BuiltRoot(const engine::Scene& scene, const char* name) {
    // Returns the first root with that name, or null. The lookup depends on the order of the build
    // calls, so renaming an entity such as "Level" breaks the link without an error.
    for (engine::Entity* root : scene.Roots())
        if (root->Name() == name) return root;
    return nullptr;
}

/// The button is shown only while the player is signed in to the games service.
void ShownWhenSignedIn(engine::Scene& scene, engine::Button* button) {
    // The button's entity joins the handler's listeners. Without a handler the button is simply
    // left as it was built, which is visible.
    if (engine::Entity* social = BuiltRoot(scene, "SocialHandler"))
        if (auto* handler = social->GetComponent<SocialHandler>())
            handler->SocialListeners.push_back(&button->GetEntity());
}

// ---- the start menu

/// The level shown with its previous and next controls, and the button that plays it.
void BuildLevelChooser(engine::Scene& scene, engine::Entity* page, StartMenu* menu) {
    Text(scene, "LevelCaption", page, {0.5f, 0.5f}, {0, 120}, {400, 50}, "LEVEL", 40, TextColor);
    engine::UiText* number =
        Text(scene, "LevelNumber", page, {0.5f, 0.5f}, {0, 50}, {260, 100}, "1", 92, GlowColor);
    // The level was built before this label existed, so the label is handed over now. The "1"
    // above is a placeholder until the level writes its number.
    if (engine::Entity* levelEntity = BuiltRoot(scene, "Level"))
        if (auto* level = levelEntity->GetComponent<Level>()) level->LevelText = number;
    // The click handlers keep the bare pointer, so the StartMenu component must stay on the page
    // as long as its buttons can be clicked.
    MenuButton(scene, "Previous", page, {0.5f, 0.5f}, {-200, 50}, RoundButton, "<", 60,
               [menu] { menu->PressPrevious(); }, "ui/round_button");
    MenuButton(scene, "Next", page, {0.5f, 0.5f}, {200, 50}, RoundButton, ">", 60,
               [menu] { menu->PressNext(); }, "ui/round_button");
    MenuButton(scene, "Play", page, {0.5f, 0.5f}, {0, -90}, WideButton, "Play", 56,
               [menu] { menu->PressStart(); });
}

engine::Entity* BuildStartPage(engine::Scene& scene, engine::Entity* container, MainMenu* pages) {
    engine::Entity* page = Fitted(scene, "StartMenu", container, StartPageWidth);
    auto* panel = page->AddComponent<engine::PanelGroup>();
    auto* menu = page->AddComponent<StartMenu>();
    // The page fades and blocks as one through this group, which sits on the same entity as the
    // menu and so covers the title, chooser and buttons.
    menu->PanelGroup = panel;

    Text(scene, "Title", page, {0.5f, 1}, {0, -120}, {900, 130}, "Velmora", 104, TitleColor);
    BuildLevelChooser(scene, page, menu);
    // The other ways into play and out to the other pages, in one row along the bottom.
    constexpr float RowY = 110;
    // Buttons 250 wide with centres 290 apart leave gaps of 40. At -1.5, -0.5, 0.5 and 1.5 steps
    // the row spans 3 × 290 + 250 = 1120, which fits the page's design width of 1300; a fifth
    // button would not.
    constexpr float Apart = 290;
    MenuButton(scene, "Endless", page, {0.5f, 0}, {-1.5f * Apart, RowY}, SmallButton, "Endless",
               44, [menu] { menu->PressInfinity(); });
    MenuButton(scene, "Tutorial", page, {0.5f, 0}, {-0.5f * Apart, RowY}, SmallButton, "Tutorial",
               44, [menu] { menu->PressTutorial(); });
    MenuButton(scene, "Skill", page, {0.5f, 0}, {0.5f * Apart, RowY}, SmallButton, "Skills", 44,
               [menu, pages] {
                   // This goes straight to the pages instead of through a StartMenu method, so it
                   // has to ask here whether the menu takes input.
                   if (menu->TakesInput()) pages->SwitchToSkillMenu();
               });
    engine::Button* board = MenuButton(scene, "Leaderboard", page, {0.5f, 0}, {1.5f * Apart, RowY},
                                       SmallButton, "Leaderboard", 40, [menu] {
                                           // The handler is read at the moment of the click rather
                                           // than captured, so a scene without one gives a button
                                           // that does nothing.
                                           if (menu->TakesInput() && SocialHandler::Inst)
                                               SocialHandler::Inst->DisplayLeaderboard();
                                       });
    ShownWhenSignedIn(scene, board);
    return page;
}

/// The gear in the start page's top right corner that opens the settings panel.
void BuildSettingsButton(engine::Scene& scene, engine::Entity* page, MainMenu* pages,
                         SettingsPanel* settings) {
    // The page must be the one from BuildStartPage: the click handler uses this pointer without a
    // null check.
    auto* menu = page->GetComponent<StartMenu>();
    settings->Pages = pages;
    // The label is empty because the gear sprite says what the button does.
    MenuButton(scene, "Settings", page, {1, 1}, {-90, -90}, RoundButton, "", 44,
               [menu, settings] {
                   if (menu->TakesInput()) settings->Show();
               },
               "ui/gear_button");
}

// ---- the leaderboard

void BuildBoardRow(engine::Scene& scene, engine::Entity* list, int i, LeaderboardScreen* screen) {
    // Names count from 1 and the index from 0, so index 0 is "Row1" and its button "Watch1".
    const std::string name = "Row" + std::to_string(i + 1);
    // The offset is the row's centre, measured down from the top of the list: -26 for index 0 and
    // -494 for index 9. Taking 4 off the height leaves a thin gap between neighbours.
    engine::Entity* row = UiBox(scene, name.c_str(), list, {0.5f, 1},
                                {0, -BoardRowHeight * (static_cast<float>(i) + 0.5f)},
                                {820, BoardRowHeight - 4});
    LeaderboardScreen::Row entry;
    entry.Root = row;
    engine::Entity* light = Stretched(scene, "Highlight", row);
    entry.Highlight = Image(*light, scene, "ui/row_highlight", false);
    light->SetActive(false);
    // Cells start empty and differ in position, width and alignment; the screen gets the pointers
    // through the row entry to fill them in.
    auto cell = [&](const char* cellName, float x, float width, engine::TextAlign align) {
        engine::UiText* t =
            Text(scene, cellName, row, {0.5f, 0.5f}, {x, 0}, {width, BoardRowHeight}, "", 38, TextColor);
        t->Alignment = align;
        return t;
    };
    entry.Rank = cell("Rank", -300, 160, engine::TextAlign::Left);
    // Rank, score and day, then the watch button at the row's end.
    entry.Score = cell("Score", -130, 220, engine::TextAlign::Right);
    // The date cell ends at 165 + 115 = 280 and the watch button starts at 350 - 55 = 295, so they
    // stay 15 units apart. The button ends at 405, just inside the row's half width of 410.
    entry.Date = cell("Date", 165, 230, engine::TextAlign::Right);
    const std::string watch = "Watch" + std::to_string(i + 1);
    entry.Watch = MenuButton(scene, watch.c_str(), row, {0.5f, 0.5f}, {350, 0},
                             {110, BoardRowHeight - 10}, "Watch", 26, [screen, i] { screen->Watch(i); },
                             "ui/button");
    // Hidden along with the highlight, so a row without an entry offers nothing to watch.
    entry.Watch->GetEntity().SetActive(false);
    // The index passed to Watch is also the row's place in this list, so rows must be added in
    // ascending order from 0.
    screen->Rows.push_back(entry);
}

engine::Entity* BuildLeaderboardScreen(engine::Scene& scene) {
    engine::Entity* root = ScreenCanvas(scene, "LeaderboardScreen", BoardSortingOrder, false);
    auto* panel = root->AddComponent<engine::PanelGroup>();
    // Starts transparent, so the screen must raise the alpha as well as switch the root on before
    // anything is seen.
    panel->Alpha = 0;
    auto* screen = root->AddComponent<LeaderboardScreen>();
    screen->PanelGroup = panel;
    // Modal: the menus behind it take no touches while it is up.
    Image(*Stretched(scene, "Backdrop", root), scene, nullptr, true)->Color = DeepShade;
    engine::Entity* frame = Fitted(scene, "Frame", root, BoardWidth);
    engine::Entity* box = UiBox(scene, "Box", frame, {0.5f, 0.5f}, {0, 0}, {960, 820});
    Image(*box, scene, "ui/panel", true);
    Text(scene, "Title", box, {0.5f, 1}, {0, -60}, {800, 80}, "Endless Leaderboard", 60, TitleColor);
    engine::Entity* header = UiBox(scene, "Header", box, {0.5f, 1}, {0, -130}, {820, 44});
    // The headings repeat the positions, widths and alignments of the cells in BuildBoardRow, and
    // the header is as wide as a row. Change both together or the columns drift apart.
    auto head = [&](const char* name, const char* text, float x, float width, engine::TextAlign a) {
        Text(scene, name, header, {0.5f, 0.5f}, {x, 0}, {width, 44}, text, 30, LabelColor)->Alignment = a;
    };
    head("Rank", "RANK", -300, 160, engine::TextAlign::Left);
    head("Score", "SCORE", -130, 220, engine::TextAlign::Right);
    head("Date", "DATE", 165, 230, engine::TextAlign::Right);
    // The list is placed by its centre: half of 10 × 52 is 260, so a centre at -420 puts its top
    // at -160, 8 units under the header. Its bottom at -680 is 12 units above the close button in
    // the 820-high box, so an eleventh row would not fit.
    engine::Entity* list = UiBox(scene, "Rows", box, {0.5f, 1}, {0, -160 - BoardRowHeight * BoardRows / 2},
                                 {820, BoardRowHeight * BoardRows});
    for (int i = 0; i < BoardRows; ++i) BuildBoardRow(scene, list, i, screen);
    // Shares the space of the rows, in the middle of the box, so it is meant for a board that has
    // none to show.
    screen->Empty = Text(scene, "Empty", box, {0.5f, 0.5f}, {0, 0}, {800, 80},
                         LeaderboardScreen::EmptyText, 40, TextColor);
    screen->Close = MenuButton(scene, "Close", box, {0.5f, 0}, {0, 80}, SmallButton, "Close", 44,
                               [screen] { screen->Hide(); });
    return root;
}

// ---- the victory screen

void BuildScoreRow(engine::Entity& root) {
    engine::Scene& scene = root.GetScene();
    auto* rect = root.AddComponent<engine::UiRect>();
    rect->SetAnchor({0.5f, 1});
    // Five rows of 70 stacked without gaps take 350 of the 360 units that ScoreContent offers in
    // the victory screen.
    rect->Size = {900, 70};
    engine::UiText* text = UiLabel(root, "", 52, TitleColor);
    // The label sits on the row's own entity rather than on a child, so the rect set above also
    // bounds the text.
    MonoCache::AddTo<ScrollRow>(root)->RowText = text;
    (void)scene;
}

VictoryBanner* BuildBanner(engine::Scene& scene, engine::Entity* root, VictoryMenu* menu) {
    engine::Entity* e = UiBox(scene, "Banner", root, {0.5f, 1}, {0, -130}, {1000, 160});
    Image(*e, scene, "ui/banner", false);
    auto* banner = e->AddComponent<VictoryBanner>();
    // A dark copy a little down and right, so the message reads over any sky.
    engine::UiText* shadow =
        Text(scene, "Shadow", e, {0.5f, 0.5f}, {4, -4}, {860, 120}, "", 80, {0, 0, 0, 0.6f});
    engine::UiText* text = Text(scene, "Text", e, {0.5f, 0.5f}, {0, 0}, {860, 120}, "", 80, GlowColor);
    // Both labels are created empty with the same size and font; the banner needs the pair so that
    // the shadow matches the message.
    banner->Texts = {shadow, text};
    // A child of the frame, not of the banner, so it keeps its place at the bottom edge whatever
    // the banner does.
    banner->Go = MenuButton(scene, "Continue", root, {0.5f, 0}, {0, 100}, WideButton, "Continue",
                            52, [menu] { menu->DismissAndShowMainMenu(); });
    return banner;
}

}  // namespace

void RegisterMenuTemplates(engine::Scene& scene) {
    // Must run before BuildVictoryMenu, which finds the template under this same type name.
    scene.RegisterTemplate(ScrollRow::TypeName, BuildScoreRow);
}

engine::Entity* BuildSocialHandler(engine::Scene& scene) {
    engine::Entity* e = scene.CreateEntity("SocialHandler", nullptr, false);
    auto* social = e->AddComponent<SocialHandler>();
    // The board is a separate root, and just the handler is returned. BuildGameScene therefore
    // wakes the handler but not the board, which stays off until it is asked for.
    social->Board = BuildLeaderboardScreen(scene)->GetComponent<LeaderboardScreen>();
    return e;
}

engine::Entity* BuildLoadingScreen(engine::Scene& scene) {
    engine::Entity* root = ScreenCanvas(scene, "LoadingScreen", LoadingSortingOrder, false);
    auto* panel = root->AddComponent<engine::PanelGroup>();
    auto* screen = root->AddComponent<LoadingScreen>();
    screen->PanelGroup = panel;
    // The cover hangs from the root and not from the fitted frame, so it fills the window even
    // when the title and the glow shrink on a narrow one.
    Image(*Stretched(scene, "Cover", root), scene, nullptr, true)->Color = Cover;
    engine::Entity* frame = Fitted(scene, "Frame", root, CoverWidth);
    Text(scene, "Title", frame, {0.5f, 0.5f}, {0, 60}, {900, 130}, "Velmora", 104, TitleColor);
    Text(scene, "Loading", frame, {0.5f, 0.5f}, {0, -60}, {600, 60}, "Loading...", 40, TextColor);
    Image(*UiBox(scene, "Glow", frame, {0.5f, 0.5f}, {0, -140}, {70, 70}), scene, "ui/glow", false);
    return root;
}

engine::Entity* BuildMainMenu(engine::Scene& scene) {
    engine::Entity* root = ScreenCanvas(scene, "MainMenu", MenuSortingOrder, false);
    engine::Entity* container = Stretched(scene, "Pages", root);
    auto* pages = root->AddComponent<MainMenu>();
    // The menu moves this container, so the start and skill pages slide together; whatever must
    // stand still goes under the root instead.
    pages->Container = container->GetComponent<engine::UiRect>();
    pages->Duration = SlideSeconds;
    pages->Quotation = SlideCurve;
    // Comes before the settings button, which needs the StartMenu component that this call puts on
    // the page.
    engine::Entity* startPage = BuildStartPage(scene, container, pages);
    // The skill menu's page, one screen up; its "Back" slides down again.
    engine::Entity* skillPage =
        BuildSkillMenuPage(scene, container, [pages] { pages->SwitchToStartMenu(); });
    pages->SkillPage = skillPage->GetComponent<engine::UiRect>();
    // Over the pages, and staying put while they slide.
    BuildSettingsButton(scene, startPage, pages, BuildSettingsPanel(scene, root));
    return root;
}

engine::Entity* BuildPauseMenu(engine::Scene& scene) {
    engine::Entity* root = ScreenCanvas(scene, "PauseMenu", PauseSortingOrder, false);
    auto* menu = root->AddComponent<PauseMenu>();
    // With a size of 110 and its centre 80 in from the corner, the button keeps a margin of 25
    // units to both edges. Its root holds nothing else here.
    menu->PauseButton = MenuButton(scene, "Pause", root, {1, 1}, {-80, -80}, RoundButton, "II",
                                   48, [menu] { menu->PauseGame(); }, "ui/round_button");
    return root;
}

engine::Entity* BuildVictoryMenu(engine::Scene& scene) {
    engine::Entity* root = ScreenCanvas(scene, "VictoryMenu", VictorySortingOrder, false);
    root->AddComponent<engine::PanelGroup>();
    auto* menu = root->AddComponent<VictoryMenu>();
    Image(*Stretched(scene, "Backdrop", root), scene, nullptr, true)->Color = Shade;
    engine::Entity* frame = Fitted(scene, "Frame", root, VictoryWidth);
    menu->Banner = BuildBanner(scene, frame, menu);
    // Looked up once while building, so the menu has its row template in place before it wakes.
    menu->ScoreRow = scene.FindTemplate(ScrollRow::TypeName);
    // The lines hang from the top of their box, just under the banner.
    menu->ScoreContent = UiBox(scene, "ScoreContent", frame, {0.5f, 1}, {0, -470}, {900, 360});
    // The marker's centre is 170 units left of the total's and at the same height, 250 above the
    // bottom edge, so the glow reads as the number's icon.
    engine::Entity* marker = UiBox(scene, "TotalMarker", frame, {0.5f, 0}, {-150, 250}, {90, 90});
    menu->TotalScoreMarker = Image(*marker, scene, "ui/glow", false);
    menu->TotalScore = Text(scene, "Total", frame, {0.5f, 0}, {20, 250}, {300, 110}, "", 96, GlowColor);
    // Takes the same spot as the total, 250 units above the bottom edge, so the two are not meant
    // to be seen together.
    menu->LeaderBoard = MenuButton(scene, "Leaderboard", frame, {0.5f, 0}, {0, 250}, SmallButton,
                                   "Leaderboard", 40, [] {
                                       if (SocialHandler::Inst) SocialHandler::Inst->DisplayLeaderboard();
                                   });
    // The whole button fades, its label with it.
    menu->LeaderBoard->GetEntity().AddComponent<engine::PanelGroup>();
    // The menu's field is a handle, so the plain pointer is taken out of it. As on the start page,
    // the social handler must already be built.
    ShownWhenSignedIn(scene, menu->LeaderBoard.Get());
    return root;
}

}  // namespace content
