#pragma once
// Tossing: a ground shooter's throw. It does not aim: the kunai always leaves up and forward,
// about 34 degrees above the horizontal, and falls in an arc.
#include <string>

#include "game/enemy/Attacking.h"

namespace enemy {

class Tossing : public enemy::Attacking {
public:
    /// Where the kunai leaves, beside the enemy, when it faces right (mirrored when not); the
    /// toss goes on along the same line.
    static constexpr engine::Vec2 Offset{3, 2};
    static constexpr float Speed = 40;

    using Attacking::Attacking;
    const char* Name() const override { return "Tossing"; }
    void OnEnter() override;
    /// The release of the throw.
    void FrameAction(const std::string& arg) override;
};

}  // namespace enemy
