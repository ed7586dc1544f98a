#pragma once
// Event<Args...>: callbacks called synchronously in subscription order.
//
// A raise calls the callbacks that were subscribed when the raise began: a callback added
// during a raise is first called by the next raise, and one removed during a raise is still
// called by the raise under way. Subscribing the same callback twice calls it twice.
// Raising allocates nothing; subscribing allocates once per subscription.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Names one subscription; 0 is never handed out.
using EventToken = std::uint64_t;

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventToken Subscribe(Callback cb) {
        EventToken token = ++lastToken;
        entries.push_back(std::make_unique<Entry>(Entry{token, std::move(cb), false}));
        return token;
    }
    EventToken operator+=(Callback cb) { return Subscribe(std::move(cb)); }

    /// Removes one subscription; unknown tokens are ignored.
    void Unsubscribe(EventToken token) {
        for (auto& e : entries) {
            if (e->token == token && !e->removed) {
                e->removed = true;
                pendingRemovals = true;
                break;
            }
        }
        Compact();
    }
    void Clear() {
        for (auto& e : entries) e->removed = true;
        pendingRemovals = true;
        Compact();
    }

    /// Number of live subscriptions.
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& e : entries) n += e->removed ? 0 : 1;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Raise(Args... args) {
        const std::size_t n = entries.size();  // the snapshot: later subscribers wait
        ++raising;
        for (std::size_t i = 0; i < n; ++i) {
            // Entries are heap cells, so a callback that subscribes more cannot move the one running.
            Entry* e = entries[i].get();
            if (!e->removedBeforeRaise(raiseSerial)) e->cb(args...);
        }
        --raising;
        ++raiseSerial;
        Compact();
    }
    void operator()(Args... args) { Raise(args...); }

private:
    struct Entry {
        EventToken token;
        Callback cb;
        bool removed;
        // A callback removed during a raise still belongs to that raise's snapshot.
        std::uint64_t removedAt = UINT64_MAX;
        bool removedBeforeRaise(std::uint64_t serial) const { return removed && removedAt < serial; }
    };

    void Compact() {
        if (!pendingRemovals) return;
        if (raising > 0) {
            for (auto& e : entries)
                if (e->removed && e->removedAt == UINT64_MAX) e->removedAt = raiseSerial;
            return;
        }
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
        pendingRemovals = false;
    }

    std::vector<std::unique_ptr<Entry>> entries;
    EventToken lastToken = 0;
    int raising = 0;
    std::uint64_t raiseSerial = 0;
    bool pendingRemovals = false;
};

}  // namespace engine
