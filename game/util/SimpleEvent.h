#pragma once
// SimpleEvent: an event without arguments that registers itself in one list of every such
// event, so they can all be found (and cleared) together.
#include <vector>

#include "engine/core/Event.h"

class SimpleEvent {
public:
    SimpleEvent();
    /// Leaves AllEvents, so the list never points at an event that is gone.
    ~SimpleEvent();
    SimpleEvent(const SimpleEvent&) = delete;
    SimpleEvent& operator=(const SimpleEvent&) = delete;

    /// Calls the subscribers in subscription order.
    void Invoke();
    /// Removes every subscriber.
    void Reset();

    engine::Event<> Event;

    /// Every live SimpleEvent, in order of construction.
    static std::vector<SimpleEvent*>& AllEvents();
};
