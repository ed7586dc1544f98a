// The launch and the start menu in the real game: the loading cover, the way a new player is led
// into the tutorial and a returning one sees the menu, the three ways into play, the level
// chooser and the slide up to the skill page.
#include <gtest/gtest.h>

#include "MenuGame.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/platform/GamesService.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "game/camera/CamFollow.h"
#include "game/core/GameplayManager.h"
#include "game/goals/AbstractGoal.h"
#include "game/goals/GoalViewer.h"
#include "game/hero/Hero.h"
#include "game/menus/LoadingScreen.h"
#include "game/menus/MainMenu.h"
#include "game/menus/StartMenu.h"
#include "game/social/SocialHandler.h"
#include "game/ui/Popup.h"
#include "game/world/Level.h"

namespace {

using apptest::MenuGame;

// Steps a launched game frame by frame and checks its menus through the MenuGame helpers, which
// launch, wait for a named screen and press buttons by name. LaunchTest covers what happens before
// the menu takes input, so its tests set up their own save file or games service and then call
// Launch. StartMenuTest writes a skill file first and reaches the usable menu through ToTheMenu.
// State is read from the game's shared Inst objects after the launch. Waits are loops with a frame
// limit, so a condition that is never met fails an expectation instead of hanging.
class LaunchTest : public MenuGame {
protected:
    void TearDown() override {
        // The installed service is shared by the whole process, so a NoService left in place would
        // answer the next test's sign-in.
        engine::GamesService::Install(nullptr);  // whatever a test put in its place
        MenuGame::TearDown();
    }
};

TEST_F(LaunchTest, ANewPlayerIsLedIntoTheTutorialATenthOfASecondAfterSignIn) {
    Launch();
    Frames(10);
    EXPECT_EQ(Screen(), "loading");
    // -1 means not seen yet. Each time is taken on the first frame its condition holds, and the
    // loop ends once the tutorial has begun.
    float signedInAt = -1, tutorialAt = -1;
    for (int i = 0; i < 120 && tutorialAt < 0; ++i) {
        Frames(1);
        if (signedInAt < 0 && SocialHandler::Inst->Finished()) signedInAt = engine::Time::Now();
        if (GameplayManager::Inst->TutorialMode) tutorialAt = engine::Time::Now();
    }
    // The tolerance is 1.5 / 60 = 0.025 seconds, a frame and a half at 60 a second, because a
    // delay can only be seen to end on a whole frame. A sign-in that never came would leave -1
    // here and fail.
    EXPECT_NEAR(signedInAt, SocialHandler::SignInDelay, 1.5f / 60);
    EXPECT_TRUE(SocialHandler::Inst->Authenticated) << "the local service signs everyone in";
    EXPECT_NEAR(tutorialAt - signedInAt, LoadingScreen::TutorialDelay, 1.5f / 60);
    EXPECT_EQ(Screen(), "tutorial") << "the cover is fading: the tutorial is what comes in";
    EXPECT_FALSE(StartMenu::Inst->Showing());
}

namespace {
/// A machine without the games service: sign-in fails at once.
class NoService : public engine::GamesService {
public:
    bool IsAvailable() const override { return false; }
    // The callback runs before SignIn returns, so the launch gets its answer inside its own call.
    void SignIn(std::function<void(bool)> done) override { done(false); }
    bool IsSignedIn() const override { return false; }
    std::string PlayerName() const override { return {}; }
    void ReportScore(std::string_view, std::int64_t) override { ++reports; }
    std::vector<Score> TopScores(std::string_view) const override { return {}; }
    // Static, because the object itself is handed over to GamesService and the test keeps no
    // pointer to it. The count therefore outlives the object and has to be set to zero before use.
    static inline int reports = 0;
};
}  // namespace

TEST_F(LaunchTest, WithoutAGamesServiceTheLaunchGoesOnAndNoScoreIsSent) {
    // Installed before Launch, so that the sign-in made during the launch already meets it.
    engine::GamesService::Install(std::make_unique<NoService>());
    NoService::reports = 0;
    Launch();
    for (int i = 0; i < 120 && !GameplayManager::Inst->TutorialMode; ++i) Frames(1);
    EXPECT_TRUE(GameplayManager::Inst->TutorialMode) << "a failed sign-in still ends the loading";
    EXPECT_TRUE(SocialHandler::Inst->Initialized);
    EXPECT_FALSE(SocialHandler::Inst->Authenticated);
    EXPECT_FALSE(Scene().Find("Leaderboard")) << "shown only to a signed-in player";
    // Called directly on an unauthenticated handler: the score must stop there, which the
    // service's own counter shows by staying at 0.
    SocialHandler::Inst->ReportScore(5);
    SocialHandler::Inst->DisplayLeaderboard();
    EXPECT_EQ(NoService::reports, 0);
    EXPECT_NE(Screen(), "leaderboard");
}

TEST_F(LaunchTest, ABrokenSkillFileIsANewPlayerLedIntoTheTutorial) {
    // The escape ends at the "n", which is not a hex digit. Text starting with a letter from a to
    // f would be read as part of the escape.
    Put("skillzers.dat", "\x01not a save at all");
    Launch();
    for (int i = 0; i < 120 && !GameplayManager::Inst->TutorialMode; ++i) Frames(1);
    EXPECT_TRUE(GameplayManager::Inst->TutorialMode);
    EXPECT_FALSE(Skills::Steal.Bought());
}

TEST_F(LaunchTest, AReturningPlayerIsOfferedTheStartMenuAfterASecond) {
    // The saved skill file is what makes this a returning player; the tests that lead into the
    // tutorial write none or a broken one.
    WriteSkills(0);
    Launch();
    int ready = 0;
    // The subscription lasts as long as readySub, so it must stay a named variable. The counter is
    // declared before it and so outlives it.
    auto readySub = StartMenu::Inst->OnStartMenuReady.SubscribeScoped([&] { ++ready; });
    // 55 frames are about 0.92 seconds, just short of the menu's delay. The 30 more allowed below
    // reach about 1.42 seconds.
    Frames(55);
    EXPECT_EQ(Screen(), "loading");
    ASSERT_TRUE(Until("start", 30));
    EXPECT_NEAR(engine::Time::Now(), LoadingScreen::MenuDelay, 1.5f / 60);
    EXPECT_FALSE(StartMenu::Inst->TakesInput()) << "it waits and fades in first";
    EXPECT_FALSE(Click("Play")) << "nothing can be pressed before the menu is in";
    // A player's tap on it all the same, mid-fade, starts nothing.
    const engine::Entity* play = Scene().Find("Play");
    // Layout is in canvas units and touches are in pixels, hence the conversion. The touch is
    // pushed as raw input because Click has just refused the button.
    const engine::Vec2 at = Scene().GetSystem<engine::UiSystem>()->Screen().CanvasToPixels(
        engine::UiRect::LayoutOf(*play).Center());
    // Both events carry the same number, 9, so that they count as the start and end of one touch.
    engine::Input::Push(engine::InputEvent::TouchAt(9, engine::TouchPhase::Began, at));
    Frames(2);
    engine::Input::Push(engine::InputEvent::TouchAt(9, engine::TouchPhase::Ended, at));
    Frames(1);
    EXPECT_FALSE(GameplayManager::Inst->GameInProgress);
    Frames(60);
    EXPECT_TRUE(StartMenu::Inst->TakesInput());
    // Exactly one: the ready event is not raised again while the menu stays up.
    EXPECT_EQ(ready, 1);
    EXPECT_FALSE(GameplayManager::Inst->TutorialMode);
}

TEST_F(LaunchTest, APlayFromTheCommandLineHoldsTheLaunchUntilItHasEndedAndTheHeroIsHome) {
    Launch({"--start", "level"});
    for (int i = 0; i < 300 && !GameplayManager::Inst->GameInProgress; ++i) Frames(1);
    ASSERT_TRUE(GameplayManager::Inst->GameInProgress);
    EXPECT_EQ(Screen(), "play") << "no cover over a play started from the command line";
    Frames(120);
    EXPECT_FALSE(GameplayManager::Inst->TutorialMode);
    GameplayManager::Inst->EndGame(false);
    Frames(1);
    // The name is read one frame after the end, when the autopilot has taken over but has not
    // reached Waiting; that gap is what holds the launch back.
    const std::string out = Hero::Inst->AutoPilot.Current()->Name();
    EXPECT_NE(out, "Waiting");
    EXPECT_FALSE(GameplayManager::Inst->TutorialMode) << "not while the hero is still out: " << out;
    for (int i = 0; i < 3000 && !GameplayManager::Inst->TutorialMode; ++i) Frames(1);
    EXPECT_TRUE(GameplayManager::Inst->TutorialMode) << "then the new player's launch goes on";
}

TEST_F(LaunchTest, APlayBegunBeforeAHeldLaunchCompletesIsLeftAlone) {
    Launch({"--start", "infinity"});
    for (int i = 0; i < 300 && !GameplayManager::Inst->GameInProgress; ++i) Frames(1);
    GameplayManager::Inst->EndGame(false);
    // As the benchmark's player does: a new endless play the moment the hero is home.
    bool started = false;
    // Runs inside the autopilot's own event. The flag is set before the new play is prepared, so a
    // further Waiting event, even one raised during these calls, cannot start a second play.
    auto sub = Hero::Inst->AutoPilot.Waiting.Event.SubscribeScoped([&] {
        if (started) return;
        started = true;
        GameplayManager::Inst->PrepGame(true);
        GameplayManager::Inst->StartGame();
    });
    for (int i = 0; i < 3000 && !started; ++i) Frames(1);
    ASSERT_TRUE(started);
    // Two seconds at 60 frames each, longer than the launch's delays, so a tutorial that was going
    // to cut in would have done so by now.
    Frames(120);
    EXPECT_TRUE(GameplayManager::Inst->InfinityMode);
    EXPECT_FALSE(GameplayManager::Inst->TutorialMode) << "the tutorial does not cut into it";
    EXPECT_FALSE(StartMenu::Inst->Showing());
    EXPECT_EQ(Screen(), "play") << "the last run's tally went with the new play";
}

// Starts as a returning player. The launch is left to each test, because some of them need their
// own command line.
class StartMenuTest : public MenuGame {
protected:
    void SetUp() override {
        MenuGame::SetUp();
        WriteSkills(0);
    }
    // Returns void because ASSERT_TRUE leaves a function with a bare return.
    void ToTheMenu(std::vector<const char*> args = {}) {
        Launch(std::move(args));
        ASSERT_TRUE(Until("start"));
        // The screen is already called "start" while the menu is fading in, and presses are
        // refused until TakesInput, so this second wait is needed before a Click.
        for (int i = 0; i < 120 && !StartMenu::Inst->TakesInput(); ++i) Frames(1);
        ASSERT_TRUE(StartMenu::Inst->TakesInput());
    }
    MainMenu* Pages() { return Scene().Find("MainMenu")->GetComponent<MainMenu>(); }
    float PagesY() { return Pages()->Container->AnchoredPosition().y; }
    float CameraY() { return CamFollow::Inst->GetEntity().Position().y; }
};

TEST_F(StartMenuTest, PlayShowsTheGoalAndOnlyReadyStartsThePlay) {
    ToTheMenu();
    ASSERT_TRUE(Click("Play"));
    EXPECT_TRUE(GameplayManager::Inst->GameInProgress);
    // A prepared level is in progress and in its prep phase at the same time; Ready clears the
    // second flag and leaves the first.
    EXPECT_TRUE(GameplayManager::Inst->PrepPhase);
    ASSERT_TRUE(Until("popup", 60));
    Popup* popup = MenuScreens::OpenPopup(Scene());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Prompt->Text, Level::Inst->GoalOf(1)->Description());
    EXPECT_EQ(MenuScreens::Buttons(*popup), (std::vector<std::string>{"Ready"}));
    Frames(120);
    EXPECT_TRUE(GameplayManager::Inst->PrepPhase) << "the play waits for Ready";
    ASSERT_TRUE(Click("Ready"));
    EXPECT_FALSE(GameplayManager::Inst->PrepPhase);
    EXPECT_EQ(Screen(), "play");
    EXPECT_FALSE(Click("Ready")) << "the popup's button goes with the first press";
    Frames(40);
    EXPECT_FALSE(StartMenu::Inst->GetEntity().ActiveSelf()) << "the menu has faded away";
}

TEST_F(StartMenuTest, TwoWaysIntoPlayPressedInOneFrameStartOnePlay) {
    ToTheMenu();
    int starts = 0;
    auto sub = GameplayManager::Inst->OnStart.SubscribeScoped([&] { ++starts; });
    // The list presses all three buttons within one frame, before the menu has had time to fade
    // out of reach.
    ASSERT_TRUE(Click(std::vector<std::string>{"Play", "Endless", "Tutorial"}));
    Frames(60);
    EXPECT_TRUE(GameplayManager::Inst->GameInProgress);
    // OnStart stays at 0 because a level is only prepared by Play. It reaches 1 after Ready, and a
    // second play getting through would show in this count or in the mode flags.
    EXPECT_EQ(starts, 0) << "the first press won: a level that waits for Ready";
    EXPECT_FALSE(GameplayManager::Inst->InfinityMode);
    EXPECT_FALSE(GameplayManager::Inst->TutorialMode);
    ASSERT_TRUE(Click("Ready"));
    EXPECT_EQ(starts, 1);
}

TEST_F(StartMenuTest, EndlessStartsAtOnceWithoutAGoalPopup) {
    ToTheMenu();
    ASSERT_TRUE(Click("Endless"));
    EXPECT_TRUE(GameplayManager::Inst->InfinityMode);
    EXPECT_FALSE(GameplayManager::Inst->PrepPhase) << "no goal popup for the endless mode";
    EXPECT_EQ(Screen(), "play");
}

TEST_F(StartMenuTest, TheLevelChooserGoesNoLowerThanOneAndNoHigherThanTheHighestReached) {
    // The option sets both the level shown and the highest reached. Next leaves it at 3, four
    // presses of Previous give 2, 1, 1, 1, and Next then gives 2. The buttons still accept a press
    // at either end; it just changes nothing.
    ToTheMenu({"--level", "3"});
    const engine::UiText* number = Level::Inst->LevelText.Get();
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number->Text, "3");
    ASSERT_TRUE(Click("Next"));
    EXPECT_EQ(Level::Inst->Current, 3);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Click("Previous"));
    EXPECT_EQ(Level::Inst->Current, 1);
    EXPECT_EQ(number->Text, "1");
    ASSERT_TRUE(Click("Next"));
    EXPECT_EQ(number->Text, "2");
    ASSERT_TRUE(Click("Play"));
    ASSERT_TRUE(Until("popup", 60));
    // The goal belongs to the chosen level, 2, and not to the highest one reached, 3.
    EXPECT_EQ(MenuScreens::OpenPopup(Scene())->Prompt->Text, Level::Inst->GoalOf(2)->Description());
}

TEST_F(StartMenuTest, SkillSlidesThePagesDownAndTheCameraUpOnceAndBackPutsThemWhereTheyWere) {
    ToTheMenu();
    const float pages = PagesY(), camera = CameraY();
    ASSERT_TRUE(Click("Skill"));
    EXPECT_EQ(Screen(), "skills") << "the page coming in";
    // Pressed while the first slide is running. If it were counted, the pages would end two
    // distances down instead of one.
    ASSERT_TRUE(Click("Skill")) << "the start page is still there to press mid-slide";
    Frames(90);
    EXPECT_FALSE(Pages()->Moving());
    EXPECT_FLOAT_EQ(PagesY(), pages - MainMenu::PageDistance) << "one slide, not two";
    EXPECT_NEAR(CameraY(), camera + MainMenu::CameraDistance, 1e-4);
    ASSERT_TRUE(Click("Back"));
    EXPECT_EQ(Screen(), "start");
    Frames(90);
    EXPECT_FLOAT_EQ(PagesY(), pages);
    EXPECT_NEAR(CameraY(), camera, 1e-4);

    // Escape on the skill page goes back down as well.
    ASSERT_TRUE(Click("Skill"));
    // The slide has to finish first, so that Escape is tried on a page at rest.
    Frames(90);
    Key(engine::KeyCode::Escape);
    Frames(90);
    EXPECT_FLOAT_EQ(PagesY(), pages);
    EXPECT_EQ(Screen(), "start");
}

TEST_F(StartMenuTest, HeldUprightTheSkillPageWaitsWhollyAboveAndASlideBringsItWhollyIn) {
    ToTheMenu({"--size", "540x960"});
    Frames(2);
    auto* ui = Scene().GetSystem<engine::UiSystem>();
    const float tall = ui->Screen().CanvasSize().y;
    // This is what makes the case matter: a slide of the fixed PageDistance would be shorter than
    // the canvas and leave part of a page in view.
    ASSERT_GT(tall, MainMenu::PageDistance) << "a canvas taller than a landscape one";
    // Measured anew at each call, so the same lambda gives the box before, during and after a
    // slide.
    const auto skillBox = [&] {
        return engine::UiRect::LayoutOf(Pages()->SkillPage->GetEntity()).Bounds();
    };
    EXPECT_GE(skillBox().Min.y, tall - 0.01f) << "no part of the skill page above the start menu";
    ASSERT_TRUE(Click("Skill"));
    Frames(90);
    // The distance is the canvas height here. The skill page's lower edge goes from tall to 0 and
    // its upper edge ends at tall, filling the view exactly.
    EXPECT_FLOAT_EQ(PagesY(), -tall);
    EXPECT_NEAR(skillBox().Min.y, 0, 0.01f);
    EXPECT_NEAR(skillBox().Max.y, tall, 0.01f);
    ASSERT_TRUE(Click("Back"));
    Frames(90);
    EXPECT_FLOAT_EQ(PagesY(), 0);
    EXPECT_GE(skillBox().Min.y, tall - 0.01f);
}

TEST_F(StartMenuTest, EveryButtonStaysOnAWindowHeldUpright) {
    ToTheMenu({"--size", "720x1280"});
    Frames(2);
    for (const char* name : {"Play", "Previous", "Next", "Endless", "Tutorial", "Skill", "Leaderboard"}) {
        SCOPED_TRACE(name);
        const auto at = Where(name);
        ASSERT_TRUE(at);
        const auto* rect = Scene().Find(name)->GetComponent<engine::UiRect>();
        const engine::UiLayout box = engine::UiRect::LayoutOf(rect->GetEntity());
        // Pixels per canvas unit, used for both axes. On a canvas 1440 units wide, for example, it
        // would be 0.5.
        const float scale = 720.0f / Scene().GetSystem<engine::UiSystem>()->Screen().CanvasSize().x;
        // Corners are checked because a button whose centre can be pressed may still hang over the
        // window's edge.
        for (int corner = 0; corner < 4; ++corner) {
            const engine::Vec2 p = box.Corner(corner) * scale;
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, 720);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, 1280);
        }
    }
    ASSERT_TRUE(Click("Play"));
    ASSERT_TRUE(Until("popup", 60));
    Frames(40);
    EXPECT_TRUE(Click("Ready"));
    EXPECT_FALSE(GameplayManager::Inst->PrepPhase);
}

TEST_F(StartMenuTest, TheMousePressesButtonsAndAPressedButtonShowsIt) {
    ToTheMenu();
    const auto at = Where("Skill");
    ASSERT_TRUE(at);
    // Goes through the input queue as a real mouse does, so the time between press and release can
    // be looked at, which Click does not allow.
    engine::Input::Push(engine::InputEvent::MouseDown(*at));
    Frames(2);
    const auto* skill = Scene().Find("Skill")->GetComponent<engine::Button>();
    EXPECT_TRUE(skill->IsPressed());
    EXPECT_EQ(skill->StateColor(), skill->PressedColor);
    EXPECT_NE(skill->PressedColor, skill->NormalColor) << "the press can be seen";
    EXPECT_FALSE(Pages()->Moving()) << "a press is not a click until it lets go";
    engine::Input::Push(engine::InputEvent::MouseUp(*at));
    Frames(1);
    EXPECT_FALSE(skill->IsPressed());
    EXPECT_TRUE(Pages()->Moving());
}

TEST_F(StartMenuTest, LosingTheWindowDuringASlideNeitherPausesNorStopsIt) {
    ToTheMenu();
    const float pages = PagesY();
    ASSERT_TRUE(Click("Skill"));
    // Arrives in the middle of the slide. The pages must still cover the full distance, and time
    // must keep running at 1.
    engine::Input::Push(engine::InputEvent::CancelEverything());
    Frames(90);
    EXPECT_FLOAT_EQ(PagesY(), pages - MainMenu::PageDistance);
    EXPECT_EQ(engine::Time::Scale(), 1);
    EXPECT_EQ(Screen(), "skills");
    ASSERT_TRUE(Click("Back"));
    Frames(90);
    // A press left half finished by the cancelled input would show here as a button that no longer
    // responds.
    EXPECT_TRUE(Click("Play")) << "the start menu still takes presses";
    EXPECT_TRUE(GameplayManager::Inst->GameInProgress);
}

}  // namespace
