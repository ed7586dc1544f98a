#pragma once
// FaceHero: turns an enemy toward the hero by mirroring it. A continuous one checks the hero's
// side four times a second; the others look once after they appear and once more, half a second
// after each landing of the hero, if the hero is still on the new side by then.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

class FaceHero : public engine::Component {
public:
    /// Seconds between looks of the facing routine.
    static constexpr float LookInterval = 0.25f;
    /// Seconds after a landing before a non-continuous enemy turns.
    static constexpr float TurnDelay = 0.5f;

    // settings
    /// Look again and again instead of only after appearing and after landings.
    bool Continuous = false;

    /// The side the entity faces now; drawn facing right, with a positive horizontal scale.
    bool FacingRight = true;

    /// Mirrors the entity unless it already faces that way.
    void ChangeDirection(bool shouldFaceRight);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool HeroToRight() const;
    void OnHeroLanded();
    engine::Routine Facing();
    engine::Routine DelayedTurn(bool heroWasToRight);

    engine::Subscription landing;  // the hero's running state, when not continuous
};
