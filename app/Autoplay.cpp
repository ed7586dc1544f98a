#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>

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
    if (!gm || gm->GameInProgress || !hero || engine::Time::RealTime() < FirstPlayAfter) return;
    if (hero->CurrentState() != &hero->AutoPilot ||
        hero->AutoPilot.Current() != &hero->AutoPilot.Waiting)
        return;
    // The start menu's endless button, so the menu makes way as it does for a player.
    if (StartMenu::Inst) {
        StartMenu::Inst->StartInfinity();
    } else {
        if (Level::Inst) Level::Inst->RegisterCurrentGoals(true);
        gm->PrepGame(true);
        gm->StartGame();
    }
    ++plays;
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
    return {true, true, {h->To + LandingRoom, y}};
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
    const float behind = grounded ? -3.0f : -8.0f;
    for (const AutoplaySight::Target& t : sight.Targets()) {
        const float dx = t.Chest.x - from.x, dy = t.Chest.y - from.y;
        if (dx < behind || dx > DashReach || std::fabs(dy) > 9) continue;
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

engine::Vec2 Autoplay::AimAt(const AutoplaySight::Target& t, engine::Vec2 from) {
    // A shield on the side the hero comes from: from above, the head over the rim; from level,
    // over the top to its back first (a fighter turns only once the hero lands).
    const bool shieldToward = t.Shielder && t.FacingRight == (from.x > t.Feet.x);
    if (shieldToward && from.y > t.Head.y + 2) return t.Head;
    if (shieldToward) {
        const float back = t.FacingRight ? -1.0f : 1.0f;
        return {t.Feet.x + back * 4, t.Head.y + OverTheRim};
    }
    // Through the body and out beyond the reach of its blade, not into the ground.
    const engine::Vec2 aim = Along(from, t.Chest, t.Cage ? 1.5f : Overshoot);
    const float floor = t.Feet.y + 0.8f;
    if (aim.y >= floor || t.Chest.y <= floor) return aim;
    // Coming down on it: the line runs on only as far as the ground it stands on.
    const float share = (t.Chest.y - floor) / (t.Chest.y - aim.y);
    return t.Chest + (aim - t.Chest) * share;
}

Autoplay::Gesture Autoplay::Escape(engine::Vec2 from) const {
    // Of a few places ahead over open ground, the one farthest from any blade.
    Gesture best;
    float bestRoom = 0;
    for (float ahead : {8.0f, 12.0f, 5.0f, -6.0f}) {
        const engine::Vec2 aim{from.x + ahead, std::max(standY, from.y) + 2};
        if (!SafeToFallFrom(aim)) continue;
        const float room = NearestFighter(aim);
        if (room > bestRoom) {
            bestRoom = room;
            best = {true, true, aim};
        }
    }
    return best;
}

Autoplay::Gesture Autoplay::Throw(engine::Vec2 from) const {
    const AutoplaySight::Target* best = nullptr;
    float bestDx = ThrowReach;
    for (const AutoplaySight::Target& t : sight.Targets()) {
        const float dx = t.Chest.x - from.x;
        if (dx < 2 || dx > bestDx || std::fabs(t.Chest.y - from.y) > 12) continue;
        // A kunai at a shield facing it only clinks.
        const bool shieldToward = t.Shielder && t.FacingRight == (from.x > t.Feet.x);
        if (shieldToward && from.y < t.Head.y + 2) continue;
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
    if (dashes > 0) {
        if (Gesture g = Strike(from, dashes, grounded, false); g.Any) return g;
        // A blade in reach: out of its way, or failing that through its owner.
        if (state != &hero.Dashing && FighterNear(hero.BodyPosition(), SlashReach)) {
            if (Gesture g = Escape(from); g.Any) return g;
            if (Gesture g = Strike(from, dashes, grounded, true); g.Any) return g;
        }
    }
    if (kunai > 0 && !FighterNear(hero.BodyPosition(), SlashReach))
        return Throw(hero.BodyPosition());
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

void Autoplay::PlayFrame(engine::Scene&, long frame) {
    WatchCamera();
    if (releaseAt == frame) {
        engine::Input::Push(engine::InputEvent::TouchAt(finger, engine::TouchPhase::Ended, touch));
        releaseAt = -1;
        return;
    }
    StartPlayWhenWaiting();
    const Hero* hero = Hero::Inst;
    if (releaseAt >= 0 || !InPlay() || !hero) return;
    const Gesture g = Decide(*hero);
    if (!g.Any || (!g.Hold && frame < nextThrowAt)) return;
    if (Press(g, frame) && !g.Hold) nextThrowAt = frame + ThrowEvery;
}

}  // namespace velmora
