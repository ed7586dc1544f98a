#pragma once
// Dodging: a short, untouchable shadow step sideways. The hero fades out and back in while it
// slips to the side the swipe went; two per landing.
#include <memory>

#include "game/hero/HeroState.h"

namespace Zindles {
class Macro;
}

namespace hero {

class Dodging : public HeroState {
public:
    explicit Dodging(::Hero& owner);
    ~Dodging() override;
    const char* Name() const override { return "Dodging"; }

    /// Sideways speed per unit of the body's mass.
    static constexpr float SideSpeed = 5;
    /// Out of view and heading further out, the step loses this share of its speed a frame.
    static constexpr float OutOfViewKeep = 0.8f;
    static constexpr float FadeOutTime = 0.1f;
    static constexpr float FadeInTime = 0.15f;

    void OnEnter() override;
    void OnExit() override;
    void OnUpdate() override;
    bool TakeDamageEvent(DamageType, float) override { return false; }

private:
    bool HeadingOutOfView() const;
    void ShowShadow(bool show);

    /// Fade out, fade in, move on: built once, started for every dodge.
    std::shared_ptr<Zindles::Macro> shadowStep;
    std::shared_ptr<Zindles::Macro> fadeOut, fadeIn;
    bool stepDone = true;
};

}  // namespace hero
