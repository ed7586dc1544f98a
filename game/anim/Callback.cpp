#include "game/anim/Callback.h"

namespace Zindles {

std::shared_ptr<Callback> Callback::Set(Action callback) {
    return std::shared_ptr<Callback>(new Callback(std::move(callback)));
}

void Callback::Retain() {
    std::lock_guard<std::mutex> guard(lock);
    ++callCounter;
}

void Callback::Release() {
    bool fire;
    {
        std::lock_guard<std::mutex> guard(lock);
        fire = callCounter == 1;
        --callCounter;
    }
    // Called outside the lock: the action may well retain this callback again.
    if (fire && callback) callback();
}

int Callback::Count() const {
    std::lock_guard<std::mutex> guard(lock);
    return callCounter;
}

void Callback::Forget() {
    std::lock_guard<std::mutex> guard(lock);
    callCounter = 0;
}

}  // namespace Zindles
