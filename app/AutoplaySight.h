#pragma once
// AutoplaySight: what the competent player sees of the course this frame, read from the game's
// own objects as a player reads the screen: the enemies and cages standing on the platforms,
// where the ground runs out in a gap, and where thorns grow. It keeps its lists between frames,
// so looking allocates nothing once they have grown.
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Collider;
}  // namespace engine
class EnemyActor;

namespace velmora {

class AutoplaySight {
public:
    /// Something worth a strike: an enemy still fighting or a cage still shut.
    struct Target {
        const EnemyActor* Actor = nullptr;
        engine::Vec2 Feet;   // what it stands on
        engine::Vec2 Chest;  // the middle of its body, where a strike surely lands
        engine::Vec2 Head;
        bool Cage = false;
        bool Shooter = false;
        /// Carries a shield on the side it faces.
        bool Shielder = false;
        bool FacingRight = true;
    };
    /// A stretch of the course the hero must not land on: thorns, or no ground at all.
    struct Hazard {
        float From = 0, To = 0;
        float Surface = 0;  // the top of the ground it lies on (the gap: the ground before it)
        bool Gap = false;
    };

    AutoplaySight();

    /// Reads the course as it stands now.
    void Look();

    const std::vector<Target>& Targets() const { return targets; }
    /// Hazards from left to right.
    const std::vector<Hazard>& Hazards() const { return hazards; }
    /// The first hazard overlapping [from, to], or none.
    const Hazard* HazardWithin(float from, float to) const;
    /// Ground stands under x: it lies on a platform, not in a gap or past the course's end.
    bool GroundAt(float x) const;

private:
    void LookAtPlatforms();
    void AddTarget(const EnemyActor& actor);

    std::vector<EnemyActor*> found;
    std::vector<engine::Collider*> colliders;
    std::vector<Target> targets;
    std::vector<Hazard> hazards;
    std::vector<engine::Vec2> spans;  // ground from x to y, platform by platform
};

}  // namespace velmora
