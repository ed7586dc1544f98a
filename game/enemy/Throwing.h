#pragma once
// enemy::Throwing: a flying shooter's throw. It aims at where the hero was when the throw
// began, not where it is at the release, so a hero that keeps moving is missed.
#include <string>

#include "game/enemy/Attacking.h"

namespace enemy {

class Throwing : public enemy::Attacking {
public:
    /// Where the kunai leaves, beside and below the flyer, when it faces right.
    static constexpr engine::Vec2 Offset{3, -4};

    /// Reads the level's throwing speed once: a pooled flyer keeps the speed of the level at
    /// which it was made.
    explicit Throwing(enemy::Enemy& owner);
    const char* Name() const override { return "Throwing"; }
    void OnEnter() override;
    /// The release of the throw.
    void FrameAction(const std::string& arg) override;

    int ThrowingSpeed() const { return throwingSpeed; }
    engine::Vec2 InitialTarget() const { return initialTarget; }

private:
    const int throwingSpeed;
    engine::Vec2 initialTarget;
};

}  // namespace enemy
