/*
 * Plays the game at random from a seed and watches for states that should not occur. PlayFrame
 * makes one frame's worth of input, pushing touches, the Escape key and loss of focus into the
 * engine's input queue, while Check looks at the scene and returns a description of the first
 * problem it finds. Fingers put down in one frame are carried on by later calls until their frames
 * run out, so PlayFrame has to be called every frame. The choices come from one seeded generator,
 * so adding, removing or reordering draws changes what a given seed plays.
 */
#include "app/Monkey.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "app/ButtonLocator.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiScreen.h"
#include "game/combat/AttackPause.h"
#include "game/core/GameplayManager.h"
#include "game/core/PauseClock.h"
#include "game/enemy/EnemyActor.h"
#include "game/hero/HealthAndDashes.h"
#include "game/hero/Hero.h"
#include "game/menus/MenuScreens.h"
#include "game/persistence/Cacher.h"
#include "game/tutorial/TutorialManager.h"

namespace velmora {
namespace {

constexpr int MostFingers = 3;
// Chances per frame, in thousandths.
constexpr std::uint32_t FocusLossChance = 3;
// At 40 in a thousand per frame, the window stays away for about 25 frames on average.
constexpr std::uint32_t FocusBackChance = 40;
constexpr std::uint32_t EscapeChance = 8;
constexpr std::uint32_t ButtonChance = 30;
constexpr std::uint32_t TouchChance = 45;
constexpr std::uint32_t LessonChance = 15;

// The names Check accepts from MenuScreens::Current. A new screen name has to be added here, or
// Check reports it as a problem as soon as it shows.
const char* const KnownScreens[] = {"loading", "start",       "skills",   "settings", "popup",
                                    "pause",   "victory",     "leaderboard", "tutorial", "play"};

bool Finite(engine::Vec3 p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

std::string Where(const engine::Entity& e) {
    const engine::Vec3 p = e.Position();
    return e.Name() + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

}  // namespace

Monkey::Monkey(std::uint64_t seed) : seed(seed), dice(seed) { fingers.reserve(MostFingers); }

std::uint32_t Monkey::Below(std::uint32_t n) {
    // Gives 0 to n - 1. For n of 0 it returns 0 without drawing, which avoids dividing by zero.
    return n == 0 ? 0 : static_cast<std::uint32_t>(dice() % n);
}

engine::Vec2 Monkey::AnyPoint(const engine::UiScreen& screen) {
    // The braces evaluate in order, so x is drawn before y whatever the compiler, and a seed gives
    // the same point everywhere.
    return {static_cast<float>(Below(static_cast<std::uint32_t>(screen.WidthPixels))),
            static_cast<float>(Below(static_cast<std::uint32_t>(screen.HeightPixels)))};
}

void Monkey::Touch(engine::Vec2 at, engine::Vec2 step, int frames) {
    // With all the fingers in use the touch is dropped, not queued. The draws that chose it are
    // already spent, so the sequence goes on unchanged.
    if (fingers.size() >= MostFingers) return;
    // Each touch takes a fresh ID, so a new finger is not mistaken for one that has just lifted.
    Finger f{nextFinger++, at, step, frames};
    engine::Input::Push(engine::InputEvent::TouchAt(f.Id, engine::TouchPhase::Began, f.At));
    fingers.push_back(f);
}

void Monkey::MoveFingers(const engine::UiScreen& screen) {
    for (std::size_t i = 0; i < fingers.size();) {
        Finger& f = fingers[i];
        // A finger given 2 frames goes down in the first, reports one move in the next and lifts
        // in the one after; given 1, it lifts in the next without moving. A finger with no step
        // still reports Moved, at the same place.
        if (--f.FramesLeft > 0) {
            f.At.x = std::fmin(std::fmax(f.At.x + f.Step.x, 0.0f), screen.WidthPixels - 1);
            f.At.y = std::fmin(std::fmax(f.At.y + f.Step.y, 0.0f), screen.HeightPixels - 1);
            engine::Input::Push(engine::InputEvent::TouchAt(f.Id, engine::TouchPhase::Moved, f.At));
            ++i;
            continue;
        }
        engine::Input::Push(engine::InputEvent::TouchAt(f.Id, engine::TouchPhase::Ended, f.At));
        // The next finger slides into this index, so `i` stays put; advancing it would skip that
        // finger for a frame.
        fingers.erase(fingers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void Monkey::PressSomeButton(const engine::Scene& scene, const engine::UiScreen& screen) {
    std::vector<engine::Vec2> buttons;
    ButtonLocator::FindAll(scene, screen, buttons);
    if (buttons.empty()) return;
    Touch(buttons[Below(static_cast<std::uint32_t>(buttons.size()))], {}, 2);
}

// Random touches would seldom do what a lesson asks, so this aims at what it points to: the
// highlighted button in the skill lesson, otherwise the marker in the world. It does nothing when
// no lesson is active or nothing is shown.
void Monkey::FollowTheLesson(const engine::Scene& scene, const engine::UiScreen& screen) {
    const TutorialManager* lessons = nullptr;
    for (engine::Entity* root : scene.Roots())
        if (const auto* m = root->GetComponentInChildren<TutorialManager>(); m && m->State)
            lessons = m;
    if (!lessons) return;
    if (lessons->State == &lessons->SkillUsage) {
        // The highlighted button, through the blocker over the menus.
        if (const engine::Button* button = lessons->SkillUsage.Highlighted())
            Touch(screen.CanvasToPixels(engine::UiRect::LayoutOf(button->GetEntity()).Center()),
                  {}, 2);
        return;
    }
    const engine::Entity* marker = lessons->ShownMarker();
    const engine::Camera* camera = engine::Camera::Main();
    if (!marker || !camera) return;
    // A tap or a hold, whichever it is asked for: careless, it does not read which.
    const engine::Vec3 at = camera->WorldToScreenPoint(marker->Position());
    // Half the time a short tap of 2 frames and half the time 20 frames, well past the 9 that the
    // game needs for a hold.
    Touch({at.x, at.y}, {}, Chance(500) ? 2 : 20);
}

void Monkey::ToggleFocus() {
    // The window going away lets go of everything held, as the platform reports it.
    engine::Input::Push(engine::InputEvent::CancelEverything());
    // Forgotten without Ended events, as the cancel has already let go of them; otherwise
    // MoveFingers would go on moving and lifting cancelled fingers.
    fingers.clear();
    windowAway = true;
}

void Monkey::PlayFrame(engine::Scene& scene, const engine::UiScreen& screen) {
    // Sent first in every frame, even with the window away, so an Escape pressed in the last frame
    // is released in this one and never stays down.
    engine::Input::Push(engine::InputEvent::KeyEvent(engine::KeyCode::Escape, false));
    if (windowAway) {
        // The frame in which the window comes back still sends nothing more; play resumes in the
        // next.
        windowAway = !Chance(FocusBackChance);
        return;
    }
    // Runs before any new touch is made, so a finger put down in this frame is not moved or lifted
    // until the next.
    MoveFingers(screen);
    if (Chance(FocusLossChance)) {
        ToggleFocus();
        return;
    }
    if (Chance(EscapeChance))
        engine::Input::Push(engine::InputEvent::KeyEvent(engine::KeyCode::Escape, true));
    if (Chance(ButtonChance)) PressSomeButton(scene, screen);
    if (Chance(LessonChance)) FollowTheLesson(scene, screen);
    if (!Chance(TouchChance)) return;
    const engine::Vec2 at = AnyPoint(screen);
    switch (Below(3)) {
        case 0: Touch(at, {}, 1 + static_cast<int>(Below(3))); break;  // a tap
        case 1: {  // a hold, drifting a little
            const engine::Vec2 drift{static_cast<float>(Below(5)) - 2, static_cast<float>(Below(5)) - 2};
            // Lasts 10 to 89 frames, drifting at most 2 pixels a frame along each axis.
            Touch(at, drift, 10 + static_cast<int>(Below(80)));
            break;
        }
        default: {  // a swipe, any way
            const float angle = static_cast<float>(Below(360)) * 3.14159265f / 180;
            const float speed = 20 + static_cast<float>(Below(60));
            // A speed of 20 to 79 pixels a frame for 4 to 13 frames; MoveFingers stops the finger
            // at the screen's edge.
            Touch(at, {std::cos(angle) * speed, std::sin(angle) * speed}, 4 + static_cast<int>(Below(10)));
            break;
        }
    }
}

std::optional<std::string> Monkey::Check(const engine::Scene& scene, double realSeconds) {
    // There may be no hero, for example in the menus, and then these checks are skipped.
    if (const Hero* hero = Hero::Inst) {
        if (!Finite(hero->GetEntity().Position())) return "the hero's position is not finite";
        if (const HealthAndDashes* hd = hero->HealthAndDashes.get()) {
            const int dashes = hd->Dashes().Remaining(), flies = hd->FireflyCount();
            // The limit is one dash more than the fireflies: with 2 fireflies, 0 to 3 dashes are
            // sound.
            if (dashes < 0 || dashes > flies + 1)
                return "dashes " + std::to_string(dashes) + " with " + std::to_string(flies) +
                       " fireflies";
        }
    }
    if (const engine::Camera* cam = engine::Camera::Main())
        if (!Finite(cam->GetEntity().Position())) return "the camera's position is not finite";
    std::vector<EnemyActor*> enemies;
    for (engine::Entity* root : scene.Roots()) root->GetComponentsInChildren(enemies);
    for (const EnemyActor* e : enemies)
        if (!Finite(e->GetEntity().Position()))
            return "an enemy's position is not finite: " + Where(e->GetEntity());

    // Slow time has its holders: the pause menu, the hit pause, the tutorial's frozen lessons.
    const GameplayManager* play = GameplayManager::Inst;
    const bool held = PauseClock::Paused() || PauseClock::HoldsTimeScale() ||
                      (AttackPause::Inst && AttackPause::Inst->Pausing()) ||
                      (play && play->TutorialMode);
    // Adds up real time, since game time itself runs slow here. Only an unbroken stretch counts: a
    // frame at full speed or with a holder sets it back to 0.
    slowFor = engine::Time::Scale() < 1 && !held ? slowFor + realSeconds : 0;
    if (slowFor > SlowTimeGrace)
        return "the time scale stayed at " + std::to_string(engine::Time::Scale()) + " for " +
               std::to_string(slowFor) + " s with nothing holding it";

    if (Cacher::Inst) {
        const auto [tpl, count] = Cacher::Inst->LargestTemplate();
        if (count > MostPooledOfATemplate)
            return "the pool holds " + std::to_string(count) + " instances of " +
                   (tpl ? tpl->Path() : std::string("?"));
    }
    const char* screen = MenuScreens::Current(scene);
    bool known = false;
    // Compares the characters, as the same name may be stored at another address.
    for (const char* name : KnownScreens) known = known || std::strcmp(screen, name) == 0;
    if (!known) return std::string("the screen reads \"") + screen + "\"";
    return std::nullopt;
}

}  // namespace velmora
