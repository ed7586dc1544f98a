#pragma once
// Autoplay: a competent player for demos and long runs. It plays the endless mode through the
// same input a finger gives: every quarter second, unless the hero is already dashing, a dash
// (a hold) at the nearest enemy or cage ahead within a dash's reach, a throw (a tap) at one
// farther off or at a shooter, and with nothing in sight a dash on ahead, so the chain of kills
// (and the combo) goes on. When a play ends and the hero stands waiting again, it starts the
// next one. It never touches the corner where the pause button stands.
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Scene;
}  // namespace engine
class EnemyActor;

namespace velmora {

class Autoplay {
public:
    static constexpr long Every = 15;       // frames between gestures
    static constexpr long HoldFrames = 12;  // past the 9 frames that tell a hold from a tap
    static constexpr long TapFrames = 2;
    static constexpr float DashReach = 8;
    /// The camera runs on while a hold becomes a dash: a dash aims this much short.
    static constexpr float DashLead = 1.5f;
    static constexpr float Sight = 20;  // about half the view across
    /// Real seconds after launch before it starts a play: the loading screen has had its time.
    static constexpr float FirstPlayAfter = 1.5f;

    Autoplay();

    /// This frame's gestures, pushed into the input queue before the frame runs.
    void PlayFrame(engine::Scene& scene, long frame);

    int Gestures() const { return gestures; }
    int PlaysStarted() const { return plays; }

private:
    const EnemyActor* NearestAhead(engine::Scene& scene, engine::Vec2 hero);
    static bool OnScreen(engine::Vec2 pixel);
    void StartPlayWhenWaiting();

    std::vector<EnemyActor*> found;
    int finger = 700;  // clear of the script player's and the monkey's fingers
    long releaseAt = -1;
    engine::Vec2 touch;
    int gestures = 0;
    int plays = 0;
};

}  // namespace velmora
