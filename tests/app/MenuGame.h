#pragma once
// The real game, headless, in a test's own data folder, played through its menus: clicks are
// real taps at a button's centre (as `F click` makes them), and the screen in front is read as
// the state dump reads it.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "LiveGame.h"
#include "app/ButtonLocator.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/ui/UiSystem.h"
#include "game/menus/MenuScreens.h"
#include "game/persistence/DataSaver.h"
#include "game/skills/Skills.h"

namespace apptest {

class MenuGame : public ScratchFolder {
protected:
    /// A player who has bought the first skill: the launch shows the start menu.
    void WriteSkills(int points, std::vector<std::string> bought = {"Steal"}) {
        Skills::SavedSkills record;
        record.Points = points;
        record.BoughtSkills = std::move(bought);
        ASSERT_TRUE(DataSaver<Skills::SavedSkills>("skillzers.dat").Save(record));
    }
    Skills::SavedSkills SkillsOnFile() const {
        return DataSaver<Skills::SavedSkills>("skillzers.dat").Load(Skills::SavedSkills{});
    }
    void Launch(std::vector<const char*> args = {}) {
        args.insert(args.begin(), {"--frames", "100000"});
        ASSERT_EQ(game.Start(data.string(), args), "");
    }
    engine::Scene& Scene() { return game.Runner().GetScene(); }
    std::string Screen() { return MenuScreens::Current(Scene()); }
    void Frames(int n) { game.Frames(n); }
    /// Frames until the screen in front is `name`; false after `limit` frames.
    bool Until(const std::string& name, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (Screen() == name) return true;
            Frames(1);
        }
        return Screen() == name;
    }
    /// Where the button named or labelled so stands now, in pixels.
    std::optional<engine::Vec2> Where(const std::string& name) {
        engine::UiSystem* ui = Scene().GetSystem<engine::UiSystem>();
        return ui ? velmora::ButtonLocator::Find(Scene(), ui->Screen(), name) : std::nullopt;
    }
    /// Taps every one of the buttons at once, a finger each, all down and up in the same frames.
    /// False when one of them cannot be found.
    bool Click(const std::vector<std::string>& names) {
        std::vector<engine::Vec2> points;
        for (const std::string& name : names) {
            const auto at = Where(name);
            if (!at) return false;
            points.push_back(*at);
        }
        const int first = nextFinger;
        for (const engine::Vec2 at : points)
            engine::Input::Push(engine::InputEvent::TouchAt(nextFinger++, engine::TouchPhase::Began, at));
        Frames(2);
        for (std::size_t i = 0; i < points.size(); ++i)
            engine::Input::Push(engine::InputEvent::TouchAt(first + static_cast<int>(i),
                                                            engine::TouchPhase::Ended, points[i]));
        Frames(1);
        return true;
    }
    bool Click(const std::string& name) { return Click(std::vector<std::string>{name}); }
    void Key(engine::KeyCode key) {
        engine::Input::Push(engine::InputEvent::KeyEvent(key, true));
        Frames(1);
        engine::Input::Push(engine::InputEvent::KeyEvent(key, false));
        Frames(1);
    }

    LiveGame game;
    int nextFinger = 300;
};

}  // namespace apptest
