#pragma once
// A small scene for the swarm: the play controller, a stand-in hero that leads the swarm, and
// the "Firefly" template. Charge and revenge tests add physics, an enemy and the pool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBus.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameplayManager.h"
#include "game/fireflies/FirefliesController.h"
#include "game/fireflies/Firefly.h"
#include "game/fireflies/SwarmLeader.h"
#include "game/skills/Skills.h"

namespace swarmtest {

/// The hero as the swarm sees it, with every answer set by the test.
struct StandInLeader : SwarmLeader {
    engine::Entity* Hero = nullptr;
    bool Right = true;
    int Order = 10;
    engine::Entity* Body() const override { return Hero; }
    bool FacingRight() const override { return Right; }
    int SortingOrder() const override { return Order; }
};

class SwarmFixture : public ::testing::Test {
protected:
    SwarmFixture() {
        engine::Entity* play = scene.CreateEntity("GameplayManager", nullptr, false);
        gm = play->AddComponent<GameplayManager>();
        play->SetActive(true);

        scene.RegisterTemplate(Firefly::TypeName, [](engine::Entity& root) {
            auto* sprite = root.AddComponent<engine::SpriteRenderer>();
            root.AddComponent<Firefly>()->Sr = sprite;
        });

        hero = scene.CreateEntity("Hero", nullptr, false);
        hero->SetPosition({10, 2, 0});
        swarm = hero->AddComponent<FirefliesController>();
        swarm->Leader = &leader;
        leader.Hero = hero;
        hero->SetActive(true);
    }
    ~SwarmFixture() override {
        engine::Time::SetScale(1);
        engine::Log::SetEnabled(true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.0 / 60);
    }
    /// Frames until `seconds` more of time have passed.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60 + 0.5f)); }

    Firefly* Fly(int i) const { return swarm->All()[static_cast<std::size_t>(i)]; }
    engine::Vec3 At(const Firefly* fly) const { return fly->GetEntity().Position(); }

    /// How often the name was posted since the last AudioBus::BeginFrame.
    static int Posted(std::string_view name) {
        int n = 0;
        for (std::string_view posted : engine::AudioBus::PostedThisFrame()) n += posted == name;
        return n;
    }

    engine::Scene scene;
    GameplayManager* gm = nullptr;
    StandInLeader leader;
    engine::Entity* hero = nullptr;
    FirefliesController* swarm = nullptr;
};

}  // namespace swarmtest
