#pragma once
// RingQueue<T>: a first-in first-out queue over one buffer; it grows only when full, so a
// queue that is filled and drained in steady play never touches the heap.
#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class RingQueue {
public:
    explicit RingQueue(std::size_t capacity = 4) : items(capacity > 0 ? capacity : 1) {}

    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    void clear() { head = count = 0; }

    void push_back(const T& value) {
        if (count == items.size()) Grow();
        items[(head + count) % items.size()] = value;
        ++count;
    }
    T& front() { return items[head]; }
    const T& front() const { return items[head]; }
    T& back() { return items[(head + count - 1) % items.size()]; }
    /// Removes and returns the oldest item; the queue must not be empty.
    T pop_front() {
        T value = items[head];
        head = (head + 1) % items.size();
        --count;
        return value;
    }
    const T& operator[](std::size_t i) const { return items[(head + i) % items.size()]; }

private:
    void Grow() {
        std::vector<T> bigger(items.size() * 2);
        for (std::size_t i = 0; i < count; ++i) bigger[i] = items[(head + i) % items.size()];
        items.swap(bigger);
        head = 0;
    }
    std::vector<T> items;
    std::size_t head = 0;
    std::size_t count = 0;
};

}  // namespace engine
