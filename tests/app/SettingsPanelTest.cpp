// The settings panel in the real game: opened from the start menu's gear, every control clicked
// as a player (or `F click`) would, in force at once and still so after a restart, the menu
// behind it out of reach while it is up, Escape and Close closing it, a broken preferences file
// starting as the defaults, and the dump showing the preferences in force.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "MenuGame.h"
#include "app/GameRunner.h"
#include "app/Options.h"
#include "app/StateDump.h"
#include "engine/audio/AudioBus.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiText.h"
#include "game/core/GameplayManager.h"
#include "game/menus/StartMenu.h"
#include "game/settings/Settings.h"
#include "game/settings/SettingsPanel.h"

namespace {

using apptest::MenuGame;

// Drives the panel through clicks and keys and checks the results in three places: what the
// controls show, what the engine has in force, and what the preferences file holds.
class SettingsPanelTest : public MenuGame {
protected:
    void SetUp() override {
        MenuGame::SetUp();
        // Written before any launch, since the tests start the game themselves through ToTheMenu.
        WriteSkills(0);
    }
    void TearDown() override {
        // Settings is reached through static calls and does not go away with the game object, so
        // one test's choices would otherwise carry over into the next.
        Settings::Reset();
        MenuGame::TearDown();
    }
    // Seeing the start screen is not enough, because the menu may not take input yet and a click
    // would be lost. Up to 120 more frames are allowed for that. A failed assertion here leaves
    // this helper only; the calling test goes on.
    void ToTheMenu() {
        Launch();
        ASSERT_TRUE(Until("start"));
        for (int i = 0; i < 120 && !StartMenu::Inst->TakesInput(); ++i) Frames(1);
        ASSERT_TRUE(StartMenu::Inst->TakesInput());
    }
    void OpenPanel() {
        ASSERT_TRUE(Click("Settings"));
        ASSERT_TRUE(Until("settings", 5));
        Frames(20);  // faded in
    }
    /// As closing the game and starting it again does.
    void Restart() {
        // Replaces the game but leaves the data folder alone, so the next launch reads what the
        // last one stored.
        game = apptest::LiveGame();
        ToTheMenu();
    }
    // Looked up afresh on each call, so no pointer to the old scene's panel is kept across a
    // Restart.
    SettingsPanel* Panel() { return Scene().Find("SettingsPanel")->GetComponent<SettingsPanel>(); }
    bool SwitchOn(const char* name) {
        return Scene().Find(name)->GetComponent<engine::Toggle>()->IsOn();
    }
    std::string Shown(const SettingsPanel::Volume& volume) { return volume.Value->Text; }
};

TEST_F(SettingsPanelTest, EveryControlChangesItsSettingAtOnceAndTheChoiceSurvivesARestart) {
    ToTheMenu();
    EXPECT_FLOAT_EQ(engine::AudioBus::MusicVolume(), 1) << "a first start plays at full volume";
    OpenPanel();
    EXPECT_TRUE(SwitchOn("ClickDash")) << "a first start holds to dash";
    EXPECT_EQ(Shown(Panel()->Music), "100%");
    std::vector<std::string> heard;
    // The subscription is declared after the list it writes to, so it is destroyed first and
    // cannot call back into a dead list.
    auto sub = Settings::OnChanged().SubscribeScoped(
        [&](std::string_view name) { heard.emplace_back(name); });

    // Nine clicks, and each one changes something: music goes 100, 90, 80, 70 and sound 90, 100,
    // 90, while the three switches flip once. That is why nine notices are expected below.
    for (const char* name : {"ClickDash", "MusicDown", "MusicDown", "MusicDown", "SoundDown",
                             "SoundUp", "SoundDown", "ReduceShake", "Fullscreen"})
        ASSERT_TRUE(Click(name)) << name;
    EXPECT_FALSE(SwitchOn("ClickDash"));
    EXPECT_EQ(Shown(Panel()->Music), "70%");
    EXPECT_EQ(Shown(Panel()->Sound), "90%");
    EXPECT_FLOAT_EQ(engine::AudioBus::MusicVolume(), 0.7f);
    EXPECT_FLOAT_EQ(engine::AudioBus::SoundVolume(), 0.9f);
    EXPECT_TRUE(engine::Application::Fullscreen());
    EXPECT_FLOAT_EQ(Settings::ShakeScale(), Settings::ReducedShake);
    // The fallback of 1 is the opposite of the expected 0, so a key that was not stored would fail
    // here instead of passing by default.
    EXPECT_EQ(engine::Preferences::GetInt("ClickDash", 1), 0) << "stored at once";
    EXPECT_EQ(heard.size(), 9u);
    EXPECT_EQ(heard.front(), "ClickDash");

    Restart();
    EXPECT_FLOAT_EQ(engine::AudioBus::MusicVolume(), 0.7f) << "in force from start-up, unopened";
    EXPECT_TRUE(engine::Application::Fullscreen());
    OpenPanel();
    EXPECT_FALSE(SwitchOn("ClickDash"));
    EXPECT_TRUE(SwitchOn("ReduceShake"));
    EXPECT_TRUE(SwitchOn("Fullscreen"));
    EXPECT_EQ(Shown(Panel()->Music), "70%");
    EXPECT_EQ(Shown(Panel()->Sound), "90%");
    ASSERT_TRUE(Click("Hold to dash")) << "a switch also goes by its label";
    EXPECT_TRUE(Settings::Current().ClickDash);
}

TEST_F(SettingsPanelTest, WhileUpTheMenuBehindTakesNoTouchAndEscapeOrCloseBringsItBack) {
    ToTheMenu();
    OpenPanel();
    // This click and the next are expected to find their spot on the screen. What matters is that,
    // 60 frames later, neither has started a play or changed the screen.
    ASSERT_TRUE(Click("Play")) << "the tap lands where Play is, on the panel's shade";
    ASSERT_TRUE(Click("Skill"));
    Frames(60);
    EXPECT_FALSE(GameplayManager::Inst->GameInProgress);
    EXPECT_EQ(Screen(), "settings");

    Key(engine::KeyCode::Escape);
    EXPECT_EQ(Screen(), "start") << "Escape closes the panel and only the panel";
    Frames(30);
    // Checked 30 frames after the Escape, which gives the panel time to go before its controls are
    // looked for.
    EXPECT_FALSE(Where("ClickDash")) << "a closed panel's controls cannot be clicked";
    OpenPanel();
    ASSERT_TRUE(Click("Close"));
    EXPECT_EQ(Screen(), "start");
    Frames(30);
    ASSERT_TRUE(Click("Endless"));
    EXPECT_TRUE(GameplayManager::Inst->InfinityMode) << "the menu works again";
    EXPECT_FALSE(Where("Settings")) << "nor is the gear there in play";
}

TEST_F(SettingsPanelTest, AVolumeAtItsEndGreysItsButtonOutAndTheDumpShowsThePreferencesInForce) {
    // Must be in place before the launch that reads it. A sound volume of 10 is one step above
    // zero, so a single click reaches the end. The keys left out fall back to their defaults,
    // music to 100, which is why MusicUp is unavailable too.
    Put(engine::Preferences::FileName, "SoundVolume=10\nClickDash=0\n");
    ToTheMenu();
    OpenPanel();
    ASSERT_TRUE(Click("SoundDown"));
    EXPECT_EQ(Shown(Panel()->Sound), "0%");
    EXPECT_FALSE(Panel()->Sound.Down->IsInteractable());
    EXPECT_FALSE(Where("SoundDown")) << "nothing left to turn down";
    EXPECT_FALSE(Where("MusicUp"));
    const nlohmann::json dumped = velmora::StateDump::Snapshot();
    EXPECT_EQ(dumped["screen"], "settings");
    // Five settings are expected though the file named two: the dump shows the values in force,
    // defaults included, and not the contents of the file.
    EXPECT_EQ(dumped["settings"], nlohmann::json({{"ClickDash", 0},
                                                  {"MusicVolume", 100},
                                                  {"SoundVolume", 0},
                                                  {"ReduceShake", 0},
                                                  {"Fullscreen", 0}}));
}

TEST_F(SettingsPanelTest, TheGearOpensNothingOnTheWayUpToTheSkillPage) {
    ToTheMenu();
    // The gear is clicked after the Skill button has been used. The way to the skill page must
    // win, even though the second click still finds the gear's place.
    ASSERT_TRUE(Click("Skill"));
    ASSERT_TRUE(Click("Settings"));
    Frames(5);
    EXPECT_EQ(Screen(), "skills");
    EXPECT_FALSE(Panel()->Up());
}

TEST_F(SettingsPanelTest, TheGearAndAnotherWayOutPressedInOneFrameBringOneScreenOnly) {
    // Released in the order pressed: the first release wins, and the panel, once up, takes the
    // second finger's release as any touch on it.
    struct Case {
        // The order matters: the first name is the button whose action should win. Each pair
        // therefore appears both ways round with a different screen expected.
        std::vector<std::string> pressed;
        const char* screen;
    };
    const Case cases[] = {
        {{"Settings", "Play"}, "settings"},    {{"Play", "Settings"}, "popup"},
        {{"Settings", "Endless"}, "settings"}, {{"Endless", "Settings"}, "play"},
        {{"Settings", "Skill"}, "settings"},   {{"Skill", "Settings"}, "skills"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed.front() + " with " + c.pressed.back());
        // Goes through a launch for each case, so none begins on the screen the previous case
        // ended on.
        ToTheMenu();
        ASSERT_TRUE(Click(c.pressed));
        Frames(60);
        EXPECT_EQ(Screen(), c.screen);
        const bool panel = std::string(c.screen) == "settings";
        EXPECT_EQ(Panel()->Up(), panel);
        // A play is running when the first button was Play or Endless. Play with Settings expects
        // true, while Skill with Settings brings no panel and still expects false.
        EXPECT_EQ(GameplayManager::Inst->GameInProgress, !panel && c.pressed.front() != "Skill");
        Frames(30);
        EXPECT_EQ(Where("ClickDash").has_value(), panel) << "its controls go with it";
    }
}

TEST_F(SettingsPanelTest, APlayBegunWhileItIsUpClosesIt) {
    ToTheMenu();
    OpenPanel();
    StartMenu::Inst->StartInfinity();  // as a play begun from anywhere but the panel's menu
    Frames(30);
    EXPECT_FALSE(Panel()->Up());
    EXPECT_EQ(Screen(), "play");
    EXPECT_TRUE(Where("Pause")) << "nothing stands over the play";
}

TEST_F(SettingsPanelTest, TheWindowKeysFlipIsKeptAsTheSettingAndShownOnTheSwitch) {
    ToTheMenu();
    OpenPanel();
    engine::Application::SetFullscreen(true);  // what F11 does, straight through the engine
    // The change above goes past Settings, and this one frame is all the time it gets to reach
    // both the switch and the stored preference.
    Frames(1);
    EXPECT_TRUE(SwitchOn("Fullscreen"));
    // The fallback is again the opposite of what is expected, here and after the switch is
    // clicked, so a missing key cannot pass for a stored one.
    EXPECT_EQ(engine::Preferences::GetInt(Settings::FullscreenKey, 0), 1);
    ASSERT_TRUE(Click("Fullscreen"));
    EXPECT_FALSE(engine::Application::Fullscreen());
    EXPECT_EQ(engine::Preferences::GetInt(Settings::FullscreenKey, 1), 0);
}

TEST_F(SettingsPanelTest, ABrokenPreferencesFileStartsAsTheDefaultsAndTheNextChangeMendsIt) {
    // The first line is valid by itself, but the unreadable second one makes the whole file count
    // as broken. Music therefore starts at 100 and not at 20.
    Put(engine::Preferences::FileName, "MusicVolume=20\nSoundVolume=half\n");
    ToTheMenu();
    EXPECT_FLOAT_EQ(engine::AudioBus::MusicVolume(), 1);
    OpenPanel();
    EXPECT_EQ(Shown(Panel()->Music), "100%");
    EXPECT_TRUE(SwitchOn("ClickDash"));
    ASSERT_TRUE(Click("MusicDown"));
    // One step down from the default 100 gives 90. The file is written anew with the changed key
    // alone, so the bad sound line is gone and untouched defaults are not written out.
    EXPECT_EQ(Get(engine::Preferences::FileName), "MusicVolume=90\n");
    Restart();
    EXPECT_FLOAT_EQ(engine::AudioBus::MusicVolume(), 0.9f);
}

TEST_F(SettingsPanelTest, AScriptOfClicksChangesASettingAndTheDumpFollowsItFrameByFrame) {
    const std::string input = (root / "input.txt").string();
    const std::string dump = (root / "dump.jsonl").string();
    // The steps are spaced so that the panel is open before MusicDown is pressed at 230, and
    // Escape comes well after that click has been released.
    std::ofstream(input) << "200 click Settings\n230 click MusicDown\n"
                            "260 key escape down\n262 key escape up\n";
    const std::string dataDir = data.string();
    const std::vector<const char*> argv = {
        "velmora", "--headless",  "--mute",       "--frames",   "320",
        "--input", input.c_str(), "--dump",       dump.c_str(), "--dump-every",
        "1",       "--data-dir",  dataDir.c_str()};
    velmora::Options options;
    ASSERT_EQ(options.Parse(static_cast<int>(argv.size()), argv.data()), "");
    {
        // Scoped so that the runner is gone before the dump and the preferences file are read.
        velmora::GameRunner runner(options);
        ASSERT_EQ(runner.Prepare(), "");
        ASSERT_EQ(runner.Run(), 0);
    }
    std::vector<std::string> screens;
    int lastVolume = -1;
    int changedAt = -1;
    std::ifstream in(dump);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json f = nlohmann::json::parse(line);
        // Logs a screen when it differs from the last one, which turns 320 frames into the short
        // path compared below.
        if (screens.empty() || screens.back() != f["screen"]) screens.push_back(f["screen"]);
        const int volume = f["settings"]["MusicVolume"];
        // The first frame has nothing to compare with, as lastVolume is still -1, so it is not
        // taken for a change. If the volume changed more than once, the last change would be kept.
        if (lastVolume >= 0 && volume != lastVolume) changedAt = f["frame"];
        lastVolume = volume;
    }
    EXPECT_EQ(screens, (std::vector<std::string>{"loading", "start", "settings", "start"}));
    EXPECT_EQ(lastVolume, 90);
    // The press at 230 should release at 232. The range of 230 to 234 leaves two frames on either
    // side.
    EXPECT_GE(changedAt, 230);
    EXPECT_LE(changedAt, 234) << "the click's release, two frames after its press";
    EXPECT_EQ(Get(engine::Preferences::FileName), "MusicVolume=90\n");
}

}  // namespace
