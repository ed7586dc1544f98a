#include "game/camera/CamFollow.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/camera/CamShake.h"
#include "game/hero/Hero.h"
#include "game/ui/OnScreenCounter.h"

void CamFollow::Start() {
    Hero* hero = Hero::Inst;
    if (hero == nullptr) {
        engine::Log::Error("CamFollow: no hero to follow");
        return;
    }
    if (!target) target = &hero->GetEntity();
    Subscribe(hero->Dashing.Event, [this] { OnDashing(); });
    Subscribe(hero->Falling.Event, [this] { OnFalling(); });
    Subscribe(hero->Running.Event, [this] { OnRunning(); });
    hero::AutoPilot& autoPilot = hero->AutoPilot;
    Subscribe(autoPilot.AutoDashing.Event, [this] { OnAutoDashing(); });
    Subscribe(autoPilot.AutoRunning.Event, [this] { OnAutoRunning(); });
    Subscribe(autoPilot.Dying.Event, [this] { OnDying(); });
    Subscribe(autoPilot.Waiting.Event, [this] { OnWaiting(); });
    Subscribe(autoPilot.AutoDashingToMenu.Event, [this] { OnAutoDashingToMenu(); });
}

void CamFollow::Subscribe(engine::Event<>& event, std::function<void()> reaction) {
    subscriptions.push_back(event.SubscribeScoped(std::move(reaction)));
}

void CamFollow::OnDestroy() {
    subscriptions.clear();
    MonoSingleton::OnDestroy();
}

// reactions

void CamFollow::OnDashing() {
    state = CamState::Stop;
}

void CamFollow::OnFalling() {
    if (OnScreenCounter::Counter <= 0)
        StartLaggingFollow();
    else
        state = CamState::Stop;
}

void CamFollow::OnRunning() {
    if (OnScreenCounter::Counter != 0)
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
    // Follow from where the camera stands without the shake's jolt, and put the jolt back on
    // top: the shake then takes back exactly what it added, and a jolt never drags the aim
    // point ahead of the hero.
    // Looked up while there is none: asking every component of the camera each frame costs.
    if (!shake) shake = GetEntity().GetComponent<CamShake>();
    const CamShake* jolting = shake.Get();
    const engine::Vec3 jolt = jolting != nullptr ? jolting->CurrentJolt() : engine::Vec3{};
    const engine::Vec3 eye = GetEntity().Position() - jolt;
    float aimX = hero->Position().x + static_cast<float>(Offset);
    // During play the camera never scrolls back.
    if (!backtracking) aimX = std::max(aimX, eye.x);
    heroCenter = {aimX, eye.y, eye.z};

    engine::Vec3 placed = eye;
    switch (state) {
        case CamState::Follow:
            placed = heroCenter;
            break;
        case CamState::FollowWithOffset: {
            placed = engine::Vec3::Lerp(eye, heroCenter, slowTweenTime.DonePercentClamped());
            // Lag while enemies are in view, but never longer than the timeout.
            const bool lagging = OnScreenCounter::Counter > 0 && !followTimeout.IsReady();
            if (!lagging) StartGlide(false);
            break;
        }
        case CamState::Tween:
            // The last step of the glide still moves, by the whole gap, so it ends locked on.
            if (tweenTime.IsReady(false)) state = CamState::Follow;
            placed = engine::Vec3::Lerp(eye, heroCenter, tweenTime.DonePercentClamped());
            break;
        case CamState::Stop:
            return;
    }
    GetEntity().SetPosition(placed + jolt);
}
