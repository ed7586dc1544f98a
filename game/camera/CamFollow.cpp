#include "game/camera/CamFollow.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/camera/OnScreenCount.h"
#include "game/hero/Hero.h"

void CamFollow::Start() {
    Hero* hero = Hero::Inst;
    if (hero == nullptr) {
        engine::Log::Error("CamFollow: no hero to follow");
        return;
    }
    if (!target) target = &hero->GetEntity();
    subscribedHero = hero;
    Subscribe(hero->Dashing.Event, &CamFollow::OnDashing);
    Subscribe(hero->Falling.Event, &CamFollow::OnFalling);
    Subscribe(hero->Running.Event, &CamFollow::OnRunning);
    Subscribe(hero->AutoPilot.AutoDashing.Event, &CamFollow::OnAutoDashing);
    Subscribe(hero->AutoPilot.AutoRunning.Event, &CamFollow::OnAutoRunning);
    Subscribe(hero->AutoPilot.Dying.Event, &CamFollow::OnDying);
    Subscribe(hero->AutoPilot.Waiting.Event, &CamFollow::OnWaiting);
    Subscribe(hero->AutoPilot.AutoDashingToMenu.Event, &CamFollow::OnAutoDashingToMenu);
}

void CamFollow::Subscribe(engine::Event<>& event, void (CamFollow::*reaction)()) {
    subscriptions.emplace_back(&event, event.Subscribe([this, reaction] { (this->*reaction)(); }));
}

void CamFollow::OnDestroy() {
    // The hero's events die with the hero; only a hero that is still there is told.
    if (subscribedHero != nullptr && Hero::Inst == subscribedHero)
        for (auto& [event, token] : subscriptions) event->Unsubscribe(token);
    subscriptions.clear();
    subscribedHero = nullptr;
    MonoSingleton::OnDestroy();
}

// reactions

void CamFollow::OnDashing() {
    state = CamState::Stop;
}

void CamFollow::OnFalling() {
    if (OnScreenCount::Count() <= 0)
        StartLaggingFollow();
    else
        state = CamState::Stop;
}

void CamFollow::OnRunning() {
    if (OnScreenCount::Count() != 0)
        StartLaggingFollow();
    else
        StartGlide(false);
    backtracking = false;
}

void CamFollow::OnAutoDashing() {
    StartGlide(true);
}

void CamFollow::OnAutoRunning() {
    StartGlide(false);
}

void CamFollow::OnDying() {
    state = CamState::Stop;
}

void CamFollow::OnWaiting() {
    StartGlide(false);
}

void CamFollow::OnAutoDashingToMenu() {
    state = CamState::Stop;
    backtracking = true;
}

void CamFollow::StartLaggingFollow() {
    state = CamState::FollowWithOffset;
    slowTweenTime.Reset(0);
    followTimeout.Reset(0);
}

void CamFollow::StartGlide(bool restart) {
    if (!restart && state == CamState::Tween) return;
    state = CamState::Tween;
    tweenTime.Reset(0);
}

// the frame

void CamFollow::LateUpdate() {
    engine::Entity* hero = target.Get();
    if (hero == nullptr) return;
    const engine::Vec3 eye = GetEntity().Position();
    float aimX = hero->Position().x + static_cast<float>(Offset);
    // During play the camera never scrolls back.
    if (!backtracking) aimX = std::max(aimX, eye.x);
    heroCenter = {aimX, eye.y, eye.z};

    switch (state) {
        case CamState::Follow:
            GetEntity().SetPosition(heroCenter);
            break;
        case CamState::FollowWithOffset: {
            MoveToward(slowTweenTime.DonePercentClamped());
            // Lag while enemies are in view, but never longer than the timeout.
            const bool lagging = OnScreenCount::Count() > 0 && !followTimeout.IsReady();
            if (!lagging) StartGlide(false);
            break;
        }
        case CamState::Tween:
            // The last step of the glide still moves, by the whole gap, so it ends locked on.
            if (tweenTime.IsReady(false)) state = CamState::Follow;
            MoveToward(tweenTime.DonePercentClamped());
            break;
        case CamState::Stop:
            break;
    }
}

void CamFollow::MoveToward(float fraction) {
    GetEntity().SetPosition(engine::Vec3::Lerp(GetEntity().Position(), heroCenter, fraction));
}
