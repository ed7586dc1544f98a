#include "game/util/SimpleEvent.h"

#include <algorithm>

SimpleEvent::SimpleEvent() {
    AllEvents().push_back(this);
}

SimpleEvent::~SimpleEvent() {
    std::erase(AllEvents(), this);
}

void SimpleEvent::Invoke() {
    Event.Raise();
}

void SimpleEvent::Reset() {
    Event.Clear();
}

std::vector<SimpleEvent*>& SimpleEvent::AllEvents() {
    // A function-local list: events built during static start-up find it ready.
    static std::vector<SimpleEvent*> all;
    return all;
}
