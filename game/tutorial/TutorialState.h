#pragma once
// TutorialState: one lesson of the tutorial. The manager hands each lesson the gestures and the
// guide points the hero runs into; a lesson that does not care about one leaves it alone.
// Lessons follow one another and never go back.
#include "engine/core/Math.h"

class TutorialManager;

class TutorialState {
public:
    explicit TutorialState(TutorialManager& manager) : Manager(manager) {}
    virtual ~TutorialState() = default;
    TutorialState(const TutorialState&) = delete;
    TutorialState& operator=(const TutorialState&) = delete;

    TutorialManager& Manager;

    /// Makes this lesson the manager's current one: the old one exits, this one enters.
    void Start();

    // what a lesson reacts to; the defaults ignore everything
    virtual void OnEnter() {}
    virtual void OnExit() {}
    /// The hero ran into one of the platform's guide points.
    virtual void OnGuide() {}
    /// A hold, at its world point.
    virtual void OnDashEvent(engine::Vec2 touch) {}
    /// A tap, at its world point.
    virtual void OnThrowEvent(engine::Vec2 touch) {}
    /// Every frame while it is the current lesson (following a kunai it let through).
    virtual void OnUpdate() {}

    /// The lesson's class name, as the state dump reports it.
    virtual const char* Name() const = 0;
};
