#pragma once
// A scene with the UI system and one canvas, and builders for the widgets the tests need.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"

namespace uitest {

/// Never drawn from: the UI only passes sprites on by reference.
inline const engine::Sprite* FakeSprite() {
    alignas(16) static char storage[16];
    return reinterpret_cast<const engine::Sprite*>(storage);
}

/// Makes `e` a button with its own image to press, counting its clicks in `clicks` when given:
/// the one way the tests build a button, on the fixture's canvas or on a scene of their own.
inline engine::Button* AddButton(engine::Entity& e, int* clicks) {
    e.AddComponent<engine::UiImage>();
    auto* button = e.AddComponent<engine::Button>();
    if (clicks) button->OnClick += [clicks] { ++*clicks; };
    return button;
}

class UiTestScene : public ::testing::Test {
protected:
    UiTestScene() {
        Ui = Scene.AddSystem<engine::UiSystem>();
        Ui->ReadsInput = false;
        Ui->SetScreenSize(1600, 900);
        Root = Scene.CreateEntity("Canvas", nullptr, false);
        Root->AddComponent<engine::Canvas>();
        Root->SetActive(true);
    }

    /// A UI element with a rectangle, under `parent` (the canvas when null), active.
    engine::Entity* Element(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                            engine::Entity* parent = nullptr, engine::Vec2 anchor = {0, 0},
                            engine::Vec2 pivot = {0, 0}) {
        engine::Entity* e = Scene.CreateEntity(name, parent ? parent : Root, false);
        auto* rect = e->AddComponent<engine::UiRect>();
        rect->SetAnchor(anchor);
        rect->Pivot = pivot;
        rect->Size = size;
        rect->SetAnchoredPosition(position);
        e->SetActive(true);
        return e;
    }
    engine::Entity* Image(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                          engine::Entity* parent = nullptr) {
        engine::Entity* e = Element(name, position, size, parent);
        e->AddComponent<engine::UiImage>();
        return e;
    }
    /// A button with its own image and a click counter.
    engine::Button* MakeButton(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                               int* clicks, engine::Entity* parent = nullptr) {
        return AddButton(*Element(name, position, size, parent), clicks);
    }

    /// A tap at a canvas point (the screen is 1600 × 900 pixels, so units are pixels).
    void Tap(engine::Vec2 down, engine::Vec2 up, int finger = 1) {
        Ui->HandlePointer(finger, engine::TouchPhase::Began, down);
        Ui->HandlePointer(finger, engine::TouchPhase::Ended, up);
    }
    void Tap(engine::Vec2 at) { Tap(at, at); }

    engine::Scene Scene;
    engine::UiSystem* Ui = nullptr;
    engine::Entity* Root = nullptr;
};

}  // namespace uitest
