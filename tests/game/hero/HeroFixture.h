#pragma once
// The hero's world as the running game loads it: every sprite and animation under assets/, the
// physics layers and the combat and firefly templates, in a scratch data folder of the test's
// own. The hero's code is only tested against the real drawings, poses and templates here: a
// stand-in would let a broken asset through.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/CombatContent.h"
#include "content/FireflyContent.h"
#include "content/Layers.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/audio/AudioBus.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/render/SpriteLibrary.h"

class HeroFixture : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        const std::string assets = std::string(VELMORA_SOURCE_DIR) + "/assets";
        scene.AddSystem<engine::PhysicsWorld>();
        ASSERT_TRUE(engine::SpriteLibrary::LoadFolder(scene, assets + "/sprites"));
        ASSERT_TRUE(engine::AnimationLibrary::LoadFolder(scene, assets + "/anim"));
        content::SetUpLayers();
        content::RegisterCombatTemplates(scene);
        content::RegisterFireflyTemplates(scene);
    }
    void TearDown() override {
        // The scene goes while the scratch folder is still the data folder, so whatever it
        // saves on the way out never reaches the user's own folder.
        owned.reset();
        engine::AudioBus::Shutdown();
        ScratchFolder::TearDown();
    }

    std::unique_ptr<engine::Scene> owned = std::make_unique<engine::Scene>();
    engine::Scene& scene = *owned;
};
