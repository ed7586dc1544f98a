#pragma once
// ActorState: one state object of an actor, created once with its owner and reused for every entry.
#include <string>

#include "engine/core/Event.h"
#include "game/core/IStateMachine.h"

class ActorState {
public:
    explicit ActorState(IStateMachine& owner);
    virtual ~ActorState() = default;
    ActorState(const ActorState&) = delete;
    ActorState& operator=(const ActorState&) = delete;

    /// Raised each time the state is entered.
    engine::Event<> Event;
    /// Raised each time the state is left.
    engine::Event<> End;

    /// Makes this the owner's current state: the old state exits and raises End, then this one
    /// enters and the current state (read again) raises Event. Starting the current state restarts it.
    void Start();

    virtual void OnEnter() {}
    virtual void OnExit() {}
    virtual void OnUpdate() = 0;
    virtual void FrameAction(const std::string& arg) {}
    virtual void FrameAudio(const std::string& audio) {}

    /// The state's class name, as the state dump reports it.
    virtual const char* Name() const = 0;

protected:
    IStateMachine& machine;
};
