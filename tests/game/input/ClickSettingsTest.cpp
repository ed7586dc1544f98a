// The "ClickDash" preference behind its toggle: on when missing, broken or stored as 1, and
// every change of the toggle stored at once.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/ui/Toggle.h"
#include "game/input/ClickSettings.h"

namespace {

// Puts a toggle and its settings on one entity and checks them against a preferences file in a
// scratch folder. One test writes the file first and reads the toggle; the other moves the toggle
// and reads the stored value. Build serves the second test, while the first makes a new scene for
// each file.
class ClickSettingsTest : public ScratchFolder {
protected:
    void Build() {
        engine::Entity* e = scene.CreateEntity("ClickSettings", nullptr, false);
        toggle = e->AddComponent<engine::Toggle>();
        settings = e->AddComponent<ClickSettings>();
        e->SetActive(true);
        scene.Frame(1.0 / 60);
    }

    engine::Scene scene;
    engine::Toggle* toggle = nullptr;
    ClickSettings* settings = nullptr;
};

TEST_F(ClickSettingsTest, TheToggleShowsThePreferenceOnWhenItIsMissingOrBroken) {
    struct Case {
        const char* file;  // null: no preferences file at all
        bool on;
    } cases[] = {{nullptr, true},          {"ClickDash=1\n", true},      {"ClickDash=0\n", false},
                 {"ClickDash=7\n", false}, {"ClickDash=\x01zz\n", true}, {"Other=0\n", true}};
    for (const Case& c : cases) {
        // Clears the previous case's file, or the case without a file would read it.
        std::filesystem::remove_all(data);
        if (c.file) Put(engine::Preferences::FileName, c.file);
        engine::DataFolder::SetPath(data.string());  // read afresh, as at a start
        engine::Scene fresh;
        engine::Entity* e = fresh.CreateEntity("ClickSettings", nullptr, false);
        auto* t = e->AddComponent<engine::Toggle>();
        auto* s = e->AddComponent<ClickSettings>();
        e->SetActive(true);
        fresh.Frame(1.0 / 60);
        EXPECT_EQ(t->IsOn(), c.on) << (c.file ? c.file : "no file");
        EXPECT_EQ(s->ClickDash(), c.on);
        e->SetActive(false);
    }
}

TEST_F(ClickSettingsTest, EveryChangeOfTheToggleIsStoredAtOnceAndAnnounced) {
    Build();
    int changes = 0;
    settings->OnChange += [&changes] { ++changes; };
    toggle->SetIsOn(false);
    // The fallback of -1 tells a stored 0 from a value that was not stored at all.
    EXPECT_EQ(engine::Preferences::GetInt("ClickDash", -1), 0);
    EXPECT_FALSE(settings->ClickDash());
    toggle->SetIsOn(true);
    EXPECT_EQ(engine::Preferences::GetInt("ClickDash", -1), 1);
    // The toggle starts on, so each call is a real change and is announced once.
    EXPECT_EQ(changes, 2);
}

}  // namespace
