#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Hero.h"
#include "game/menus/StartMenu.h"
#include "game/world/Level.h"

namespace velmora {
namespace {

// The pause button's corner, as fractions of the window from its top right.
constexpr float PauseCornerWidth = 0.14f;
constexpr float PauseCornerHeight = 0.18f;
// How the hero moves when nobody steers it: its run, and its fall (gravity four times over).
constexpr float RunSpeed = 20;
constexpr float Fall = 9.81f * 4;
// Room the hero needs to come down beside a hazard rather than on it.
constexpr float LandingRoom = 1.5f;
// Hazards the running hero is about to meet: the hop must leave before it gets there.
constexpr float HazardLook = 7;
// A shield's rim stands below the head; a strike from this far above the head clears it.
constexpr float OverTheRim = 4.5f;
constexpr float FramesPerSecond = 60;

bool InPlay() {
    const GameplayManager* gm = GameplayManager::Inst;
    return gm && gm->GameInProgress && !gm->PrepPhase;
}

engine::Vec2 Along(engine::Vec2 from, engine::Vec2 to, float past) {
    const engine::Vec2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < 0.001f) return to;
    return to + d * (past / length);
}

}  // namespace


bool Autoplay::OnScreen(engine::Vec2 p) {
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    if (p.x < 0 || p.y < 0 || p.x >= w || p.y >= h) return false;
    // Origin bottom left: the pause button stands at the top right.
    return !(p.x > w * (1 - PauseCornerWidth) && p.y > h * (1 - PauseCornerHeight));
}

void Autoplay::StartPlayWhenWaiting() {
    GameplayManager* gm = GameplayManager::Inst;
    const Hero* hero = Hero::Inst;
    const bool waiting = gm && !gm->GameInProgress && hero &&
                         hero->CurrentState() == &hero->AutoPilot &&
                         hero->AutoPilot.Current() == &hero->AutoPilot.Waiting;
    if (!waiting) {
        waitingSince = -1;
        return;
    }
    const float now = engine::Time::RealTime();
    if (waitingSince < 0) waitingSince = now;
    if (now < FirstPlayAfter) return;
    // As a player would: once the menu is up and the view has brought the hero home (a play
    // begun while the view still glides back leaves the hero behind it).
    const bool menuUp = StartMenu::Inst && StartMenu::Inst->TakesInput();
    const bool patience = now - waitingSince > GiveUpOnMenuAfter;
    if (!(menuUp || patience) || !HeroInView(*hero)) return;
    if (StartMenu::Inst) {
        StartMenu::Inst->StartInfinity();
    } else {
        if (Level::Inst) Level::Inst->RegisterCurrentGoals(true);
        gm->PrepGame(true);
        gm->StartGame();
    }
    waitingSince = -1;
    ++plays;
}

bool Autoplay::HeroInView(const Hero& hero) {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return true;
    const engine::Vec2 at = hero.BodyPosition();
    return OnScreen(cam->WorldToScreenPoint({at.x, at.y, 0}).xy());
}

void Autoplay::WatchCamera() {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return;
    const engine::Vec2 at = cam->GetEntity().Position().xy();
    cameraStep = cameraSeen ? at - lastCamera : engine::Vec2{};
    // The camera holds still while the hero dashes.
    const Hero* hero = Hero::Inst;
    if (hero && hero->CurrentState() == &hero->Dashing) cameraStep = {};
    lastCamera = at;
    cameraSeen = true;
}

engine::Vec2 Autoplay::HeroWhenHoldCounts(const Hero& hero) const {
    const engine::Vec2 at = hero.BodyPosition();
    // A dash under way has all but arrived.
    if (hero.CurrentState() == &hero.Dashing) return hero.DashTarget;
    const float t = static_cast<float>(HoldLatency) / FramesPerSecond;
    const engine::Vec2 v = hero.Rb ? hero.Rb->Velocity() : engine::Vec2{RunSpeed, 0};
    return {at.x + v.x * t, at.y + std::max(v.y * t - 0.5f * Fall * t * t, -3.0f)};
}

float Autoplay::LandingX(const Hero& hero) const {
    const engine::Vec2 at = hero.BodyPosition();
    const engine::Vec2 v = hero.Rb ? hero.Rb->Velocity() : engine::Vec2{};
    const float drop = std::max(0.0f, at.y - standY);
    const float t = (v.y + std::sqrt(v.y * v.y + 2 * Fall * drop)) / Fall;
    return at.x + v.x * t;
}

bool Autoplay::SafeToFallFrom(engine::Vec2 at) const {
    // A dash ends at rest: the hero drops straight down from where it stops.
    return sight.GroundAt(at.x) && !sight.HazardWithin(at.x - LandingRoom, at.x + LandingRoom);
}

Autoplay::Gesture Autoplay::HopOverHazard(engine::Vec2 from) const {
    const AutoplaySight::Hazard* h = sight.HazardWithin(from.x - 1, from.x + HazardLook);
    if (!h || h->To > from.x + 500) return {};
    // Over it, and far enough past that the fall after the dash ends on ground.
    const float y = std::max(standY, h->Surface + 1.6f) + HopHeight;
    const float past = h->To + LandingRoom;
    const float edge = VisibleRight();
    if (past <= edge) return {true, true, {past, y}};
    // The view lags behind the hero and hides the far side: as far on as can be touched, and
    // high, so the fall leaves the view time to catch up before the next hop.
    return {true, true, {edge, y + HopHeight}};
}

float Autoplay::VisibleRight() const {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return 1e9f;
    const float w = static_cast<float>(engine::Screen::Width());
    return cam->ScreenToWorldPoint(engine::Vec2{w * (1 - PauseCornerWidth) - 8, 0}).x +
           cameraStep.x * static_cast<float>(HoldLatency);
}

bool Autoplay::FighterNear(engine::Vec2 at, float within) const {
    return NearestFighter(at) < within;
}

bool Autoplay::SafeToEndAt(engine::Vec2 at) const {
    return SafeToFallFrom(at) && !FighterNear(at, SlashReach);
}

float Autoplay::NearestFighter(engine::Vec2 at) const {
    float nearest = 1e9f;
    for (const AutoplaySight::Target& t : sight.Targets()) {
        if (t.Cage || t.Shooter) continue;
        const engine::Vec2 d = t.Chest - at;
        nearest = std::min(nearest, std::sqrt(d.x * d.x + d.y * d.y));
    }
    return nearest;
}

Autoplay::Gesture Autoplay::Strike(engine::Vec2 from, int dashesLeft, bool grounded,
                                   bool unsafeToo) const {
    const AutoplaySight::Target* best = nullptr;
    engine::Vec2 bestAim;
    float bestScore = 1e9f;
    // The last dash of a flight ends where the hero is left standing or falling: away from
    // blades, over open ground.
    const bool last = !grounded && dashesLeft <= 1;
    // From the ground only what lies ahead; in the air the line may turn back. Held up too
    // long, the hero lets what stands behind it be and presses on.
    const float behind = grounded || pressOn ? 1.0f : -8.0f;
    for (const AutoplaySight::Target& t : sight.Targets()) {
        const float dx = t.Chest.x - from.x, dy = t.Chest.y - from.y;
        if (dx < behind || dx > DashReach || std::fabs(dy) > 9) continue;
        // Pressed against a shield there is no way over it: leave that one.
        if (ShieldToward(t, from) && std::fabs(t.Feet.x - from.x) < 2.5f) continue;
        const engine::Vec2 aim = AimAt(t, from);
        if (last && !unsafeToo && !SafeToEndAt(aim)) continue;
        float score = std::sqrt(dx * dx + dy * dy);
        if (t.Cage) score -= 4;  // a firefly freed is a life more
        if (score < bestScore) {
            bestScore = score;
            best = &t;
            bestAim = aim;
        }
    }
    if (!best) return {};
    return {true, true, bestAim};
}

bool Autoplay::ShieldToward(const AutoplaySight::Target& t, engine::Vec2 from) {
    return t.Shielder && t.FacingRight == (from.x > t.Feet.x);
}

engine::Vec2 Autoplay::AimAt(const AutoplaySight::Target& t, engine::Vec2 from) {
    // A shield on the side the hero comes from: from above, the head over the rim; from level,
    // over the top to its back first (a fighter turns only once the hero lands).
    const bool shieldToward = ShieldToward(t, from);
    if (shieldToward && from.y > t.Head.y + 2) return t.Head;
    if (shieldToward) {
        const float back = t.FacingRight ? -1.0f : 1.0f;
        return {t.Feet.x + back * 4, t.Head.y + OverTheRim};
    }
    // Through the body and out beyond the reach of its blade, not into the ground.
    // Through the body and out beyond the reach of its blade, at the height of its chest: a
    // line from above runs on level past it rather than into the ground beside it.
    const float side = t.Chest.x >= from.x ? 1.0f : -1.0f;
    if (t.Cage) return Along(from, t.Chest, 1.5f);
    return {t.Chest.x + side * Overshoot, t.Chest.y};
}

Autoplay::Gesture Autoplay::Escape(engine::Vec2 from) const {
    // Of a few places ahead, above and behind over open ground, the one farthest from any blade,
    // if it is farther than where the hero is.
    static constexpr engine::Vec2 Ways[] = {{8, 2}, {12, 2}, {5, 5}, {0, 7}, {-6, 3}};
    Gesture best;
    float bestRoom = pressOn ? -1 : std::min(NearestFighter(from), 2 * SlashReach);
    // Never ever higher: from above the ground's reach, a way out is level or down.
    const float base = std::max(standY, std::min(from.y, standY + EscapeCeiling));
    for (engine::Vec2 way : Ways) {
        // Held up, only on: not back, not up where nothing moves the course along.
        if (pressOn && (way.x < 0 || way.x == 0)) continue;
        const engine::Vec2 aim{from.x + way.x, base + way.y};
        if (!SafeToFallFrom(aim)) continue;
        // Out of every blade's reach is far enough: then the first way, the way on, wins.
        const float room = std::min(NearestFighter(aim), 2 * SlashReach);
        // Held up, the first way on out of reach of every blade will do.
        if (pressOn && room >= SlashReach) return {true, true, aim};
        if (room > bestRoom) {
            bestRoom = room;
            best = {true, true, aim};
        }
    }
    return best;
}

Autoplay::Gesture Autoplay::Throw(engine::Vec2 from, bool grounded, bool anyWay) const {
    const AutoplaySight::Target* best = nullptr;
    float bestDx = ThrowReach;
    // A throw stops the run: from the ground only at what a dash would not reach first.
    const float nearest = grounded ? DashReach : 2;
    for (const AutoplaySight::Target& t : sight.Targets()) {
        const float dx = anyWay ? std::fabs(t.Chest.x - from.x) : t.Chest.x - from.x;
        if (dx < nearest || dx > bestDx || std::fabs(t.Chest.y - from.y) > 12) continue;
        // A kunai at a shield facing it only clinks.
        if (ShieldToward(t, from) && from.y < t.Head.y + 2) continue;
        // Shooters first: they fight from afar.
        const float weighed = t.Shooter ? dx * 0.5f : dx;
        if (weighed < bestDx) {
            bestDx = weighed;
            best = &t;
        }
    }
    if (!best) return {};
    return {true, false, best->Shielder ? best->Head : best->Chest};
}

Autoplay::Gesture Autoplay::Decide(const Hero& hero) {
    const HeroState* state = hero.CurrentState();
    if (state == &hero.GettingHit || state == &hero.AutoPilot || !hero.HealthAndDashes) return {};
    const bool grounded = state == &hero.Running;
    if (grounded) standY = hero.BodyPosition().y;
    const int dashes = hero.HealthAndDashes->Dashes().Remaining();
    const int kunai = hero.ThrowingAttempts.Remaining();
    const engine::Vec2 from = HeroWhenHoldCounts(hero);
    sight.Look();
    if (grounded && pressOn) {
        // Held up on the ground, whatever blocks the way (a shield it cannot pass, a body it
        // cannot shift): straight up first, and on from above.
        return {true, true, {hero.BodyPosition().x, standY + ClimbHeight}};
    }
    if (grounded) {
        if (Gesture g = HopOverHazard(from); g.Any) return g;
    } else if (dashes > 0 && state == &hero.Falling) {
        // Coming down on thorns or into a gap: one dash on, over it.
        const float land = LandingX(hero);
        if (!sight.GroundAt(land) ||
            sight.HazardWithin(hero.BodyPosition().x, land + LandingRoom)) {
            if (Gesture g = HopOverHazard({hero.BodyPosition().x, from.y}); g.Any) return g;
        }
    }
    // A dash that struck steals a kunai: thrown back at once, while the dash still shields the
    // hero, it is a blow more in the same flight.
    const bool settledDash = state == &hero.Dashing && frameNow - dashStartedAt > DashSettles;
    const bool falling = state == &hero.Falling;
    if ((settledDash || falling) && kunai > 0 && frameNow >= nextThrowAt)
        if (Gesture g = Throw(hero.BodyPosition(), false, true); g.Any) return g;
    if (dashes > 0) {
        if (Gesture g = Strike(from, dashes, grounded, false); g.Any) return g;
        // A blade in reach, or held up too long: out of the way, or failing that through.
        const bool settled = state != &hero.Dashing || frameNow - dashStartedAt > DashSettles;
        if (settled && (pressOn || FighterNear(hero.BodyPosition(), SlashReach))) {
            if (Gesture g = Escape(from); g.Any) return g;
            if (Gesture g = Strike(from, dashes, grounded, true); g.Any) return g;
        }
    }
    if (kunai > 0 && !FighterNear(hero.BodyPosition(), SlashReach))
        return Throw(hero.BodyPosition(), grounded, false);
    return {};
}

bool Autoplay::Press(const Gesture& g, long frame) {
    const engine::Camera* cam = engine::Camera::Main();
    if (!cam) return false;
    // The finger stays put while the camera runs on: aim where the view will have carried it.
    const long latency = g.Hold ? HoldLatency : TapFrames;
    const engine::Vec2 world = g.Aim - cameraStep * static_cast<float>(latency);
    touch = cam->WorldToScreenPoint({world.x, world.y, 0}).xy();
    if (!OnScreen(touch)) return false;
    ++finger;
    engine::Input::Push(engine::InputEvent::TouchAt(finger, engine::TouchPhase::Began, touch));
    releaseAt = frame + (g.Hold ? HoldFrames : TapFrames);
    ++gestures;
    return true;
}

void Autoplay::WatchProgress(const Hero& hero, long frame) {
    const float x = hero.BodyPosition().x;
    if (x > furthest + ProgressStep || x < furthest - 100) {
        // On the move again, or a new play far from the last.
        furthest = x;
        movedAt = frame;
        pressOn = false;
    } else if (frame - movedAt > StuckFrames) {
        pressOn = true;
    }
}

void Autoplay::PlayFrame(engine::Scene&, long frame) {
    WatchCamera();
    if (releaseAt == frame) {
        engine::Input::Push(engine::InputEvent::TouchAt(finger, engine::TouchPhase::Ended, touch));
        releaseAt = -1;
        return;
    }
    StartPlayWhenWaiting();
    const Hero* hero = Hero::Inst;
    if (!InPlay() || !hero) return;
    frameNow = frame;
    WatchProgress(*hero, frame);
    if (releaseAt >= 0) return;
    const Gesture g = Decide(*hero);
    if (!g.Any || (!g.Hold && frame < nextThrowAt)) return;
    if (!Press(g, frame)) return;
    if (g.Hold) dashStartedAt = frame + HoldLatency;
    else nextThrowAt = frame + ThrowEvery;
}

}  // namespace velmora
