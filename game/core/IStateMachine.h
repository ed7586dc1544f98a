#pragma once

class ActorState;

/// An owner of exactly one current state (the hero, the autopilot, enemies, cages).
class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual ActorState* GetState() const = 0;
    virtual void SetState(ActorState* state) = 0;
};
