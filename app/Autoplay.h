#pragma once
// Autoplay: a competent player for demos and long runs. It plays the endless mode through the
// same touches a finger gives, reading the course from what is on screen (AutoplaySight):
// - it holds on the enemy or cage nearest ahead within a dash's reach, through it and out past
//   the reach of its blade, and keeps holding on the next while dashes are left, so the kills of
//   one flight make a combo; a shield facing it is struck from behind or above, over its rim;
// - each dash that struck steals a kunai, which it taps straight back while the dash still
//   shields the hero; it taps shooters and whatever lies out of reach too;
// - it dashes over thorns and gaps when running into them, keeps the last dash of a flight for
//   open ground away from blades, and, held up, climbs and presses on.
// It aims where the camera will have carried the finger when the gesture counts. When a play
// ends it starts the next one once the start menu is up and the hero is back in view. It never
// touches the corner where the pause button stands, and it never reaches into the game beyond
// its touches and the start menu's button.
#include "app/AutoplaySight.h"
#include "engine/core/Math.h"

namespace engine {
class Scene;
}  // namespace engine
class Hero;

namespace velmora {

class Autoplay {
public:
    /// A hold counts after 9 frames at 60 a second; the finger comes up the frame after.
    static constexpr long HoldLatency = 9;
    static constexpr long HoldFrames = HoldLatency + 1;
    /// A tap throws when the finger comes up.
    static constexpr long TapFrames = 2;
    /// Farther than this a dash is a gamble: the next enemy may stand anywhere past it.
    static constexpr float DashReach = 13;
    /// A dash aims this far past its target, so the line runs through the body and the hero
    /// comes out beyond the reach of its blade.
    static constexpr float Overshoot = 5.5f;
    /// How near a fighter's blade reaches, and a little more.
    static constexpr float SlashReach = 8;
    static constexpr float ThrowReach = 24;
    /// Kunai are few: one every third of a second, not the lot in a blink.
    static constexpr long ThrowEvery = 20;
    /// A hop over thorns or a gap goes this high above the ground.
    static constexpr float HopHeight = 3;
    /// Held up on the ground, it first rises this high: above any shield's rim.
    static constexpr float ClimbHeight = 7;
    /// Ways out of a blade's reach start no higher than this above the ground.
    static constexpr float EscapeCeiling = 4;
    /// Held up this many frames without getting this much farther, it stops turning back.
    static constexpr long StuckFrames = 240;
    static constexpr float ProgressStep = 5;
    /// A dash this many frames old has struck and may be left; blows land on the hero from
    /// 0.375 s into it.
    static constexpr long DashSettles = 8;
    /// Real seconds after launch before it starts a play: the loading screen has had its time.
    static constexpr float FirstPlayAfter = 1.5f;
    /// Real seconds it waits for the start menu before it starts the next play regardless.
    static constexpr float GiveUpOnMenuAfter = 6;

    /// Made once the scene is built, before its first frame.

    /// This frame's gestures, pushed into the input queue before the frame runs.
    void PlayFrame(engine::Scene& scene, long frame);

    int Gestures() const { return gestures; }
    int PlaysStarted() const { return plays; }

private:
    struct Gesture {
        bool Any = false;
        bool Hold = false;  // a dash; otherwise a tap, a throw
        engine::Vec2 Aim;
    };

    void StartPlayWhenWaiting();
    static bool HeroInView(const Hero& hero);
    void WatchCamera();
    Gesture Decide(const Hero& hero);
    /// Where the hero will be when a hold pressed now counts.
    engine::Vec2 HeroWhenHoldCounts(const Hero& hero) const;
    Gesture HopOverHazard(engine::Vec2 from) const;
    /// The world x of the right edge a finger can touch (clear of the pause corner).
    float VisibleRight() const;
    /// A dash at the best target in reach; the last of a flight only where it may end, unless
    /// `unsafeToo`.
    Gesture Strike(engine::Vec2 from, int dashesLeft, bool grounded, bool unsafeToo) const;
    static bool ShieldToward(const AutoplaySight::Target& t, engine::Vec2 from);
    void WatchProgress(const Hero& hero, long frame);
    static engine::Vec2 AimAt(const AutoplaySight::Target& t, engine::Vec2 from);
    Gesture Escape(engine::Vec2 from) const;
    /// A kunai at the best target ahead (`anyWay`: on either side).
    Gesture Throw(engine::Vec2 from, bool grounded, bool anyWay) const;
    bool FighterNear(engine::Vec2 at, float within) const;
    float NearestFighter(engine::Vec2 at) const;
    /// A dash may end here: nothing waits to strike and the fall that follows is safe.
    bool SafeToEndAt(engine::Vec2 at) const;
    /// After this the hero falls: it must come down on open ground.
    bool SafeToFallFrom(engine::Vec2 at) const;
    /// Where a falling hero will touch down, were it left to fall.
    float LandingX(const Hero& hero) const;
    bool Press(const Gesture& g, long frame);
    static bool OnScreen(engine::Vec2 pixel);

    AutoplaySight sight;
    engine::Vec2 lastCamera;
    engine::Vec2 cameraStep;  // the camera's travel over the last frame
    bool cameraSeen = false;
    float standY = 0;  // the hero's height when last running
    int finger = 700;  // clear of the script player's and the monkey's fingers
    long releaseAt = -1;
    long nextThrowAt = 0;
    long frameNow = 0;
    long dashStartedAt = -1000;
    float furthest = -1e9f;  // the farthest the hero has come since it last moved on
    long movedAt = 0;
    bool pressOn = false;
    engine::Vec2 touch;
    float waitingSince = -1;  // real time the hero began to wait, or -1
    int gestures = 0;
    int plays = 0;
};

}  // namespace velmora
