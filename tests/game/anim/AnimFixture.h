#pragma once
// A small live scene for the animation kit: one host entity whose component runs the macros.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace animtest {

struct Host : engine::Component {};

class AnimFixture : public ::testing::Test {
protected:
    engine::Scene scene;
    engine::Entity* entity = scene.CreateEntity("host");
    Host* host = entity->AddComponent<Host>();

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }
    void TearDown() override { engine::Time::SetScale(1); }
};

}  // namespace animtest
