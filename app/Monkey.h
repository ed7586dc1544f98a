#pragma once
// Monkey: a seeded, careless player for soak runs. Every frame it may put a finger down, hold,
// drag, lift, tap, swipe in any direction, press whatever button is on screen, hit Escape, or
// lose and regain the window, all through the same input queue a real player's fingers use.
// After every frame it checks what must always hold; the first breach ends the run with the
// seed and the frame, so that run can be played again.
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
struct UiScreen;
}  // namespace engine

namespace velmora {

class Monkey {
public:
    /// The most instances the pool may hold of one template before the run counts as leaking:
    /// above every bound the course fills the pool to (40 spores at most).
    static constexpr std::size_t MostPooledOfATemplate = 96;
    /// Real seconds the time scale may stay below 1 once nothing holds it there.
    static constexpr double SlowTimeGrace = 2.0;

    explicit Monkey(std::uint64_t seed);

    /// This frame's mischief, pushed into the input queue before the frame runs.
    void PlayFrame(engine::Scene& scene, const engine::UiScreen& screen);
    /// What is wrong after the frame, or nothing. `realSeconds` is the frame's real time.
    std::optional<std::string> Check(const engine::Scene& scene, double realSeconds);

    std::uint64_t Seed() const { return seed; }

private:
    struct Finger {
        int Id = 0;
        engine::Vec2 At;
        engine::Vec2 Step;  // moved by this much each frame it is held
        int FramesLeft = 0;
    };

    /// A whole number in [0, n): the raw draw, not a library distribution, so a seed means the
    /// same run on every standard library.
    std::uint32_t Below(std::uint32_t n);
    bool Chance(std::uint32_t inThousand) { return Below(1000) < inThousand; }
    engine::Vec2 AnyPoint(const engine::UiScreen& screen);
    void Touch(engine::Vec2 at, engine::Vec2 step, int frames);
    void MoveFingers(const engine::UiScreen& screen);
    void PressSomeButton(const engine::Scene& scene, const engine::UiScreen& screen);
    /// Now and then it does what the tutorial's lesson asks, so a run gets past the lessons.
    void FollowTheLesson(const engine::Scene& scene, const engine::UiScreen& screen);
    void ToggleFocus();

    std::uint64_t seed;
    std::mt19937_64 dice;
    std::vector<Finger> fingers;
    int nextFinger = 500;  // clear of the script player's fingers
    bool windowAway = false;
    double slowFor = 0;  // real seconds the scale has been below 1 with nothing holding it
};

}  // namespace velmora
