#pragma once
// The kunai scene with what gives hits their weight: the play controller, the hit pause and
// the combo counter, and the floating text the combo counts rise in. There is no hero here:
// the tests end combos themselves, as a landing would.
#include "ProjectileFixture.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiText.h"
#include "game/combat/AttackPause.h"
#include "game/combat/ComboCounter.h"
#include "game/core/GameplayManager.h"
#include "game/ui/FloatingText.h"

namespace combattest {

class FightFixture : public ProjectileFixture {
protected:
    FightFixture() {
        engine::Log::SetEnabled(false);  // "no hero" is expected here
        scene.RegisterTemplate(FloatingText::TypeName, [](engine::Entity& root) {
            root.AddComponent<engine::PanelGroup>();
            engine::Entity* line = root.GetScene().CreateEntity("Text", &root, true);
            MonoCache::AddTo<FloatingText>(root)->Text = line->AddComponent<engine::UiText>();
        });
        engine::Entity* play = scene.CreateEntity("GameplayManager", nullptr, false);
        gm = play->AddComponent<GameplayManager>();
        engine::Entity* fight = scene.CreateEntity("Combat", nullptr, false);
        pause = fight->AddComponent<AttackPause>();
        combo = fight->AddComponent<ComboCounter>();
        play->SetActive(true);
        fight->SetActive(true);
        Frames(1);
    }
    ~FightFixture() override {
        engine::Time::SetScale(1);
        engine::Log::SetEnabled(true);
    }

    /// A kunai from the left that reaches the enemy's body in the next frame's physics, as a
    /// hit in play does (inside a frame, not between two).
    void KunaiInto(StandInEnemy* enemy) {
        const engine::Vec2 at = enemy->GetEntity().Position().xy();
        Throw(kunai, at + engine::Vec2{-1.2f, -0.5f}, at + engine::Vec2{0, -0.5f});
    }
    /// Floating texts showing now, with what they say.
    std::vector<std::string> TextsShown() const {
        std::vector<std::string> shown;
        if (const auto* all = Cacher::Inst->InstancesOf(FloatingText::GetTemplate()))
            for (const MonoCache* m : *all)
                if (m->GetEntity().ActiveSelf())
                    shown.push_back(static_cast<const FloatingText*>(m)->Text->Text);
        return shown;
    }
    /// Frames of real time until the time scale is back to 1 (at most `limit`).
    int FramesUntilFullSpeed(int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (engine::Time::Scale() >= 1) return i;
        }
        return -1;
    }

    GameplayManager* gm = nullptr;
    AttackPause* pause = nullptr;
    ComboCounter* combo = nullptr;
};

}  // namespace combattest
