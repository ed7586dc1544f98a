/*
 * Connects the press-and-release recogniser to the hero while a run is steered and the preference
 * is off, and otherwise leaves the mouse to the touch gestures. Run start, run stop and a changed
 * preference all lead to Choose, which binds or unbinds. A non-empty bindings list is itself the
 * mark that the scheme is active.
 */
#include "game/input/MouseScheme.h"

#include "engine/core/Log.h"
#include "game/core/GameplayManager.h"
#include "game/hero/Hero.h"
#include "game/input/ClickSettings.h"
#include "game/input/InputHandler.h"
#include "game/input/InputHandlerBk.h"

MouseScheme::MouseScheme() {
    // Room for the six gestures Bind connects and the three events Start listens to, so adding
    // them later does not reallocate.
    bindings.reserve(6);
    subscriptions.reserve(3);
}

void MouseScheme::Start() {
    GameplayManager* gm = GameplayManager::Inst;
    if (!gm) {
        engine::Log::Error("MouseScheme: no play controller; the mouse stays a finger");
        return;
    }
    subscriptions.push_back(gm->OnStart.SubscribeScoped([this] {
        // In the tutorial the lessons route touches themselves.
        steering = !(GameplayManager::Inst && GameplayManager::Inst->TutorialMode);
        Choose();
    }));
    subscriptions.push_back(gm->OnStop.SubscribeScoped([this] {
        steering = false;
        Choose();
    }));
    if (ClickSettings* settings = ClickSettings::Inst)
        subscriptions.push_back(settings->OnChange.SubscribeScoped([this] { Choose(); }));
}

void MouseScheme::OnDestroy() {
    Unbind();
    subscriptions.clear();
    MonoSingleton::OnDestroy();
}

void MouseScheme::Choose() {
    // Without settings the preference counts as on, so the mouse stays a finger.
    const bool clickDash = !ClickSettings::Inst || ClickSettings::Inst->ClickDash();
    if (steering && !clickDash)
        Bind();
    else
        Unbind();
}

void MouseScheme::Bind() {
    InputHandlerBk* input = InputHandlerBk::Inst;
    // Choose may ask again while already bound; a second set of bindings would make the hero act
    // twice on one gesture.
    if (!input || !bindings.empty()) return;
    if (InputHandler::Inst) InputHandler::Inst->IgnoreMouse = true;
    // The hero is looked up at each event instead of being captured, so a binding outliving a hero
    // finds null and does nothing.
    auto hero = [] { return Hero::Inst; };
    auto& b = bindings;
    b.push_back(input->OnHold.SubscribeScoped([hero](engine::Vec2 p) {
        if (Hero* h = hero()) h->DashEvent(p);
    }));
    b.push_back(input->OnClick.SubscribeScoped([hero](engine::Vec2 p) {
        if (Hero* h = hero()) h->ThrowEvent(p);
    }));
    b.push_back(input->OnFlickUp.SubscribeScoped([hero](engine::Vec2 p) {
        if (Hero* h = hero()) h->TornadoEvent(p, {0, 1});
    }));
    b.push_back(input->OnFlickDown.SubscribeScoped([hero](engine::Vec2 p) {
        if (Hero* h = hero()) h->DiveEvent(p, {0, -1});
    }));
    // A key has no point on the screen: the hero dodges from where it stands.
    b.push_back(input->OnFlickLeft.SubscribeScoped([hero](engine::Vec2) {
        if (Hero* h = hero()) h->DodgeEvent(h->BodyPosition(), {-1, 0});
    }));
    b.push_back(input->OnFlickRight.SubscribeScoped([hero](engine::Vec2) {
        if (Hero* h = hero()) h->DodgeEvent(h->BodyPosition(), {1, 0});
    }));
}

void MouseScheme::Unbind() {
    // Also reached when nothing was bound, where both steps change nothing.
    if (InputHandler::Inst) InputHandler::Inst->IgnoreMouse = false;
    bindings.clear();
}
