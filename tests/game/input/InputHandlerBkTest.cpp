// Press and release: a held press is one hold and nothing on release; a quick one is a click,
// or on release a vertical flick from the press point; the arrow keys flick with no point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/input/InputHandlerBk.h"

namespace {

using engine::InputEvent;
using engine::Vec2;

class InputHandlerBkTest : public ::testing::Test {
protected:
    InputHandlerBkTest() {
        engine::Input::Reset();
        engine::Screen::Reset();
        scene.AddSystem<engine::InputSystem>();
        engine::Entity* cam = scene.CreateEntity("camera", nullptr, false);
        cam->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->IsMain = true;
        engine::Entity* e = scene.CreateEntity("mouse", nullptr, false);
        input = e->AddComponent<InputHandlerBk>();
        cam->SetActive(true);
        e->SetActive(true);
        auto note = [this](const char* what) {
            return [this, what](Vec2 p) {
                seen.push_back(what + std::string(p == Vec2{} ? "@0" : ""));
            };
        };
        input->OnDown += note("down");
        input->OnUp += note("up");
        input->OnClick += note("click");
        input->OnHold += note("hold");
        input->OnFlickUp += note("flickUp");
        input->OnFlickDown += note("flickDown");
        input->OnFlickLeft += note("flickLeft");
        input->OnFlickRight += note("flickRight");
        Frames(1);
    }
    ~InputHandlerBkTest() override { engine::Input::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }
    /// A press at `from`, `frames` frames long, released at `to`; what it raised.
    std::vector<std::string> Press(Vec2 from, Vec2 to, int frames) {
        seen.clear();
        engine::Input::Push(InputEvent::MouseMove(from));
        engine::Input::Push(InputEvent::MouseDown(from));
        Frames(frames);
        engine::Input::Push(InputEvent::MouseMove(to));
        engine::Input::Push(InputEvent::MouseUp(to));
        Frames(2);
        return seen;
    }

    engine::Scene scene;
    InputHandlerBk* input = nullptr;
    std::vector<std::string> seen;
};

using List = std::vector<std::string>;

TEST_F(InputHandlerBkTest, APressIsAHoldAClickOrAVerticalFlickByHowLongAndHowFarItWent) {
    // 5 % of the 900-pixel screen: 45 pixels. The press is away from the screen's middle, the
    // world's origin, which keys report.
    struct Case {
        const char* what;
        Vec2 to;
        int frames;
        List expected;
    } cases[] = {
        {"held 0.12 s", {700, 300}, 9, {"down", "hold", "up"}},
        {"quick, still", {710, 305}, 2, {"down", "click", "up"}},
        {"quick, up", {700, 350}, 2, {"down", "flickUp", "up"}},
        {"quick, down", {700, 250}, 2, {"down", "flickDown", "up"}},
        {"quick, sideways and level", {760, 300}, 2, {"down", "flickDown", "up"}},
        {"quick, sideways and a little up", {760, 302}, 2, {"down", "flickUp", "up"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Press({700, 300}, c.to, c.frames), c.expected) << c.what;
}

TEST_F(InputHandlerBkTest, ArrowKeysFlickWithTheZeroVectorWhateverThePointerDoes) {
    for (auto key : {engine::KeyCode::Up, engine::KeyCode::Down, engine::KeyCode::Left,
                     engine::KeyCode::Right}) {
        engine::Input::Push(InputEvent::KeyEvent(key, true));
        Frames(1);
        engine::Input::Push(InputEvent::KeyEvent(key, false));
        Frames(1);
    }
    EXPECT_EQ(seen, (List{"flickUp@0", "flickDown@0", "flickLeft@0", "flickRight@0"}));
}

}  // namespace
