// The player's settings: what a preferences file, sound or broken, loads as; that every change is
// stored, in force and announced at once and holds in the next run; the volume steps; and the
// reduced camera shake.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/Camera.h"
#include "game/camera/CamShake.h"
#include "game/settings/Settings.h"

namespace {

using engine::DataFolder;

class SettingsTest : public ScratchFolder {
protected:
    // The settings are static and act on the audio and the window, so they go back to the defaults
    // before the folder is taken away; otherwise one test's volumes would still be in force in the
    // next.
    void TearDown() override {
        Settings::Reset();
        ScratchFolder::TearDown();
    }
    /// As a new run does: the preferences read again from the file, then the settings.
    void Restart() {
        // Preferences are held in memory for the current folder. Asking for a key while the path
        // points elsewhere makes them drop what they hold, so Load has to read the real file
        // again. Which key is asked for does not matter.
        DataFolder::SetPath((root / "elsewhere").string());
        engine::Preferences::HasKey("x");
        DataFolder::SetPath(data.string());
        Settings::Load();
    }
    // Compares field by field, so a new setting has to be added here too, or a difference in it
    // would pass unnoticed.
    static bool Same(const Settings::Values& a, const Settings::Values& b) {
        return a.ClickDash == b.ClickDash && a.MusicVolume == b.MusicVolume &&
               a.SoundVolume == b.SoundVolume && a.ReduceShake == b.ReduceShake &&
               a.Fullscreen == b.Fullscreen;
    }
};

TEST_F(SettingsTest, AFileLoadsAsWhatItSaysAndAnythingItCannotSayAsTheDefault) {
    const Settings::Values defaults;
    struct Case {
        const char* what;
        const char* file;  // null: no file at all
        Settings::Values expected;
    };
    // Expected values are in the order click dash, music, sound, reduced shake, fullscreen. A
    // volume out of range is pulled to the nearest end, 250 to 100 and -5 to 0, while one line
    // that cannot be read throws away the sound lines as well: ClickDash=0 is lost along with the
    // bad volume.
    const Case cases[] = {
        {"first start", nullptr, defaults},
        {"every setting changed",
         "ClickDash=0\nMusicVolume=40\nSoundVolume=70\nReduceShake=1\nFullscreen=1\n",
         {false, 40, 70, true, true}},
        {"only some stored", "SoundVolume=30\n", {true, 100, 30, false, false}},
        {"volumes out of range", "MusicVolume=250\nSoundVolume=-5\n", {true, 100, 0, false, false}},
        {"a switch holding neither 0 nor 1 is off",
         "ClickDash=7\nReduceShake=-1\n",
         {false, 100, 100, false, false}},
        {"a broken line spoils the file", "ClickDash=0\nMusicVolume=loud\n", defaults},
        {"not a settings file", "\x89PNG\r\n\x1a\n", defaults},
        {"empty", "", defaults},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the file of the case before, so that a null file really means that none exists,
        // which is not the same as an empty one.
        std::filesystem::remove_all(data);
        if (c.file) Put(engine::Preferences::FileName, c.file);
        Restart();
        const Settings::Values& now = Settings::Current();
        EXPECT_TRUE(Same(now, c.expected))
            << now.ClickDash << ' ' << now.MusicVolume << ' ' << now.SoundVolume << ' '
            << now.ReduceShake << ' ' << now.Fullscreen;
        // In force, not only read.
        EXPECT_FLOAT_EQ(engine::AudioBus::MusicVolume(), c.expected.MusicVolume / 100.0f);
        EXPECT_FLOAT_EQ(engine::AudioBus::SoundVolume(), c.expected.SoundVolume / 100.0f);
        EXPECT_EQ(engine::Application::Fullscreen(), c.expected.Fullscreen);
        EXPECT_FLOAT_EQ(Settings::ShakeScale(),
                        c.expected.ReduceShake ? Settings::ReducedShake : 1);
    }
}

TEST_F(SettingsTest, EveryChangeIsStoredInForceAndAnnouncedAtOnceAndHoldsInTheNextRun) {
    Restart();
    std::vector<std::string> heard;
    // The subscription lasts as long as sub, which is declared after the list it fills and so is
    // gone before it.
    auto sub = Settings::OnChanged().SubscribeScoped(
        [&](std::string_view name) { heard.emplace_back(name); });
    Settings::SetClickDash(false);
    Settings::SetMusicVolume(30);
    Settings::SetSoundVolume(60);
    Settings::SetReduceShake(true);
    Settings::SetFullscreen(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"ClickDash", "MusicVolume", "SoundVolume",
                                               "ReduceShake", "Fullscreen"}));
    // The file is sorted by key, not by the order of the calls, so Fullscreen comes second though
    // it was set last.
    EXPECT_EQ(Get(engine::Preferences::FileName),
              "ClickDash=0\nFullscreen=1\nMusicVolume=30\nReduceShake=1\nSoundVolume=60\n");
    EXPECT_FLOAT_EQ(engine::AudioBus::MusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(engine::AudioBus::SoundVolume(), 0.6f);
    EXPECT_TRUE(engine::Application::Fullscreen());
    EXPECT_FLOAT_EQ(Settings::ShakeScale(), Settings::ReducedShake);

    // What changes nothing is neither announced nor written.
    heard.clear();
    Settings::SetMusicVolume(30);
    Settings::SetClickDash(false);
    // The value is limited to 0 before it is compared: -40 turns 60 into 0 and is announced, then
    // -1 also becomes 0 and changes nothing.
    Settings::SetSoundVolume(-40);
    Settings::SetSoundVolume(-1);
    EXPECT_EQ(heard, (std::vector<std::string>{"SoundVolume"})) << "-40 is 0, once";

    // Brings the volume back to 1 in memory first, so the 0.3 seen after the restart can only have
    // come from the file.
    Settings::Reset();
    EXPECT_FLOAT_EQ(engine::AudioBus::MusicVolume(), 1);
    Restart();
    EXPECT_TRUE(Same(Settings::Current(), {false, 30, 0, true, true}));
    EXPECT_FLOAT_EQ(engine::AudioBus::MusicVolume(), 0.3f);
    EXPECT_TRUE(engine::Application::Fullscreen());
}

TEST_F(SettingsTest, AChangeTheDiskRefusesStillHoldsForThisRun) {
    Restart();
    // Only the preferences file is refused. The setter must still change the value, the audio and
    // the listeners, though nothing reaches the disk.
    DataFolder::RefuseWrites(
        [](std::string_view name) { return name == engine::Preferences::FileName; });
    int heard = 0;
    auto sub = Settings::OnChanged().SubscribeScoped([&](std::string_view) { ++heard; });
    Settings::SetMusicVolume(20);
    EXPECT_EQ(Settings::Current().MusicVolume, 20);
    EXPECT_FLOAT_EQ(engine::AudioBus::MusicVolume(), 0.2f);
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(std::filesystem::exists(File(engine::Preferences::FileName)));
}

TEST_F(SettingsTest, VolumesStepByTenthsWithinTheirRange) {
    struct Case {
        int from, steps, to;
    };
    // A volume between tenths goes to the next tenth in the direction of the step, so 55 becomes
    // 60 or 50 and not 65 or 45. One out of range is limited first: 250 counts as 100 and steps
    // down to 90, -30 counts as 0 and steps up to 10.
    const Case cases[] = {
        {100, 1, 100}, {100, -1, 90}, {0, -1, 0},   {0, 1, 10},    {55, 1, 60},
        {55, -1, 50},  {5, -1, 0},    {95, 1, 100}, {250, -1, 90}, {-30, 1, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Settings::StepVolume(c.from, c.steps), c.to) << c.from << " by " << c.steps;
}

TEST_F(SettingsTest, ReducedShakeMakesTheSameJoltsAQuarterAsFar) {
    Restart();
    // Each call builds its own scene and camera, so nothing of the first shake is left over in the
    // second.
    auto jolts = [] {
        engine::Scene scene;
        engine::Entity* camera = scene.CreateEntity("camera", nullptr, false);
        camera->AddComponent<engine::Camera>()->IsMain = true;
        CamShake* shake = camera->AddComponent<CamShake>();
        camera->SetActive(true);
        scene.Frame(1.0 / 60);
        // Seeded just before the hit, after the first frame has run, so both runs draw the same
        // random numbers and differ only in scale.
        engine::Random::Seed(5);
        shake->OnHeroHit();
        std::vector<engine::Vec3> seen;
        for (int i = 0; i < 20; ++i) {
            scene.Frame(1.0 / 60);
            seen.push_back(shake->CurrentJolt());
        }
        return seen;
    };
    // The full run must come first, while the setting still has its default; the change after it
    // stays in force for the rest of the test.
    const std::vector<engine::Vec3> full = jolts();
    Settings::SetReduceShake(true);
    const std::vector<engine::Vec3> reduced = jolts();
    ASSERT_EQ(reduced.size(), full.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        EXPECT_NEAR(reduced[i].x, full[i].x * Settings::ReducedShake, 1e-5f);
        EXPECT_NEAR(reduced[i].y, full[i].y * Settings::ReducedShake, 1e-5f);
    }
    // Without this, two shakes that never moved would satisfy every comparison above.
    EXPECT_GT(full[0].Length(), 0) << "the full shake does move the camera";
}

}  // namespace
