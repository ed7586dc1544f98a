#pragma once
// CamFollow: slides the camera sideways after the hero. It never moves left during play, lets
// the hero run ahead while enemies are in view, glides to catch up, and holds still during a
// dash. The hero's state changes switch its mode.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/camera/CamState.h"
#include "game/core/MonoSingleton.h"
#include "game/core/Throttle.h"

class CamShake;

class Hero;

class CamFollow : public MonoSingleton<CamFollow> {
public:
    /// Seconds of real time the camera may lag behind while enemies are on screen.
    static constexpr float FollowTimeout = 2;
    /// Seconds of real time a catch-up glide lasts.
    static constexpr float TweenTime = 5;
    /// Seconds of real time the lagging follow would take to close the whole gap.
    static constexpr float SlowTweenTime = 20;

    /// Horizontal distance of the camera's aim point ahead of the hero.
    int Offset = 0;

    // reactions to the hero's states (subscribed before the first frame)
    void OnDashing();
    void OnFalling();
    void OnRunning();
    void OnAutoDashing();
    void OnAutoRunning();
    void OnDying();
    void OnWaiting();
    void OnAutoDashingToMenu();

    /// Follows this entity instead of the hero (null: follow nothing).
    void SetTarget(engine::Entity* entity) { target = entity; }
    CamState State() const { return state; }
    bool Backtracking() const { return backtracking; }
    /// Where the camera aimed this frame.
    engine::Vec3 HeroCenter() const { return heroCenter; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void StartLaggingFollow();
    void StartGlide(bool restart);
    void Subscribe(engine::Event<>& event, std::function<void()> reaction);

    Zindles::Throttle followTimeout{FollowTimeout};
    Zindles::Throttle tweenTime{TweenTime};
    Zindles::Throttle slowTweenTime{SlowTweenTime};
    engine::Handle<engine::Entity> target;
    engine::Handle<CamShake> shake;  // the camera's own, found once
    CamState state = CamState::Follow;
    engine::Vec3 heroCenter;
    bool backtracking = false;

    std::vector<engine::Subscription> subscriptions;  // to the hero's states
};
