#pragma once
// Event<Args...>: callbacks called synchronously in subscription order.
//
// A raise calls the callbacks that were subscribed when the raise began: a callback added
// during a raise is first called by the next raise, and one removed during a raise is still
// called by the raise under way. Subscribing the same callback twice calls it twice.
// Raising allocates nothing; subscribing allocates only when no ended subscription left a cell.
//
// A component that subscribes on activation keeps what SubscribeScoped returns: the
// Subscription unsubscribes when it goes (or on Release()), so deactivation is one clear()
// of a list, and it is harmless when the event went first (the hero destroyed before the
// camera that listened to it).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

/// Names one subscription; 0 is never handed out.
using EventToken = std::uint64_t;

namespace detail {
/// What a Subscription knows of its event: cleared when the event is destroyed.
struct EventLink {
    void* event = nullptr;
    void (*unsubscribe)(void* event, EventToken token) = nullptr;
};
}  // namespace detail

/// One subscription that ends when this goes. Moved, never copied.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : link(std::move(other.link)), token(std::exchange(other.token, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Release();
            link = std::move(other.link);
            token = std::exchange(other.token, 0);
        }
        return *this;
    }
    ~Subscription() { Release(); }

    /// Unsubscribes now; later calls do nothing.
    void Release() {
        if (link && link->event && token != 0) link->unsubscribe(link->event, token);
        link.reset();
        token = 0;
    }
    /// True while the subscription is held and its event still exists.
    bool Active() const { return link && link->event && token != 0; }

private:
    template <class... Args>
    friend class Event;
    Subscription(std::shared_ptr<detail::EventLink> l, EventToken t)
        : link(std::move(l)), token(t) {}

    std::shared_ptr<detail::EventLink> link;
    EventToken token = 0;
};

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        if (link) link->event = nullptr;  // subscriptions that outlive the event let go quietly
    }

    EventToken Subscribe(Callback cb) {
        EventToken token = ++lastToken;
        // A cell left by an earlier unsubscription is used again: an actor that listens while
        // it swings and lets go after does not go to the heap each time.
        std::unique_ptr<Entry> entry;
        if (!spare.empty()) {
            entry = std::move(spare.back());
            spare.pop_back();
            *entry = Entry{token, std::move(cb), false};
        } else {
            entry = std::make_unique<Entry>(Entry{token, std::move(cb), false});
        }
        entries.push_back(std::move(entry));
        return token;
    }
    EventToken operator+=(Callback cb) { return Subscribe(std::move(cb)); }

    /// Subscribes for as long as the returned Subscription is kept.
    Subscription SubscribeScoped(Callback cb) {
        MakeLink();
        return Subscription(link, Subscribe(std::move(cb)));
    }

    /// Makes room for `n` scoped subscriptions ahead, so the first ones made in play (a move's
    /// first use) take nothing from the heap.
    void Reserve(std::size_t n) {
        MakeLink();
        entries.reserve(n);
        spare.reserve(n);
        while (spare.size() < n) spare.push_back(std::make_unique<Entry>());
    }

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
            // Entries are heap cells, so a callback that subscribes more cannot move the one
            // running.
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
        bool removedBeforeRaise(std::uint64_t serial) const {
            return removed && removedAt < serial;
        }
    };

    void MakeLink() {
        if (link) return;
        link = std::make_shared<detail::EventLink>();
        link->event = this;
        link->unsubscribe = [](void* event, EventToken token) {
            static_cast<Event*>(event)->Unsubscribe(token);
        };
    }

    void Compact() {
        if (!pendingRemovals) return;
        if (raising > 0) {
            for (auto& e : entries)
                if (e->removed && e->removedAt == UINT64_MAX) e->removedAt = raiseSerial;
            return;
        }
        for (auto& e : entries) {
            if (!e->removed) continue;
            e->cb = nullptr;  // what the callback held goes now, not when the cell is reused
            spare.push_back(std::move(e));
        }
        std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return !e; });
        pendingRemovals = false;
    }

    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<std::unique_ptr<Entry>> spare;  // cells of ended subscriptions, for reuse
    std::shared_ptr<detail::EventLink> link;  // made by the first scoped subscription
    EventToken lastToken = 0;
    int raising = 0;
    std::uint64_t raiseSerial = 0;
    bool pendingRemovals = false;
};

}  // namespace engine
