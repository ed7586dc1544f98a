#include "game/core/ActorState.h"

ActorState::ActorState(IStateMachine& owner) : machine(owner) {
    Event.Subscribe([] {});
    End.Subscribe([] {});
}

void ActorState::Start() {
    ActorState* current = machine.GetState();
    current->OnExit();
    current->End.Raise();
    machine.SetState(this);
    machine.GetState()->OnEnter();
    // Read again: an OnEnter that starts another state hands the moment to that state.
    machine.GetState()->Event.Raise();
}
