#pragma once
// Callback: calls its action once every routine that retained it has released it (a group of
// authored animations reporting that all of them are done).
#include <functional>
#include <memory>
#include <mutex>

namespace Zindles {

class Callback {
public:
    using Action = std::function<void()>;

    /// A new counter at 0 that calls `callback` when released back down from 1.
    static std::shared_ptr<Callback> Set(Action callback);

    void Retain();
    /// Calls the action, inside this call, when the counter was 1. Releasing more often than
    /// retaining takes the counter below 0.
    void Release();

    int Count() const;
    /// Back to 0 without calling the action: every routine that retained it was stopped, so
    /// none will release it, and it can count a new group.
    void Forget();

private:
    explicit Callback(Action cb) : callback(std::move(cb)) {}

    mutable std::mutex lock;
    int callCounter = 0;
    const Action callback;
};

}  // namespace Zindles
