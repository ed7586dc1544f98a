#pragma once
// Timed routines: C++20 coroutines hosted by a component.
//
//   engine::Routine Blink() {
//       SetVisible(false);
//       co_await engine::WaitSeconds(0.1f);     // scaled time: stops with the time scale
//       SetVisible(true);
//   }
//   StartRoutine(Blink());                      // the first step runs inside this call
//
// A routine can wait for scaled seconds, real seconds, the next frame, the end of the frame,
// or another routine's end (co_await the RoutineHandle). Waits are resumed in frame phase 6
// (end-of-frame waits in phase 8); a routine that waits on another resumes as soon as that one
// ends. A routine stops when its host stops it, and when the host's entity is deactivated or
// destroyed. Stopping a routine counts as its end for routines waiting on it.
#include "engine/core/CoroutineTypes.h"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <vector>

namespace engine {

class Component;
class RoutineRunner;

class Routine {
public:
    struct promise_type {
        RoutineRunner* runner = nullptr;
        std::uint32_t index = 0;

        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        // Coroutine frames come from size-class free lists, so starting a routine in steady
        // play (a pooled effect fading in again) does not touch the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using CoHandle = co::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle); }
    /// Hands the coroutine to the runner; the Routine is empty afterwards.
    CoHandle Release() {
        CoHandle h = handle;
        handle = {};
        return h;
    }

private:
    explicit Routine(CoHandle h) : handle(h) {}
    CoHandle handle{};
};

/// Names a started routine. Awaiting it waits until that routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(RoutineRunner* r, std::uint32_t i, std::uint32_t g)
        : runner(r), index(i), generation(g) {}

    bool Running() const;
    bool Done() const { return !Running(); }
    bool operator==(const RoutineHandle&) const = default;

    bool await_ready() const { return Done(); }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const {}

private:
    friend class RoutineRunner;
    RoutineRunner* runner = nullptr;
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
};

/// Wait this many seconds of scaled time.
struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const {}
};

/// Wait this many seconds of real time.
struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const {}
};

/// Resume in the next frame's routine phase.
struct NextFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const {}
};

/// Resume in the first routine phase from the next frame's on in which `Test(subject)` holds.
/// The runner asks the test itself each frame, at the routine's turn, and leaves the routine
/// asleep until it holds: the same as `do co_await NextFrame{}; while (!test);` without waking
/// the routine to ask. The test must stay safe to call while the routine waits.
struct NextFrameWhen {
    using Test = bool (*)(const void* subject);
    const void* Subject;
    Test Holds;
    bool await_ready() const { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const {}
};

/// NextFrameWhen for a member test of `subject`: `co_await FrameWhen<&Cam::Shaking>(this)`.
template <auto Member, class T>
NextFrameWhen FrameWhen(const T* subject) {
    return {subject, [](const void* s) { return (static_cast<const T*>(s)->*Member)(); }};
}

/// Resume at the end of this frame (after rendering); from inside an end-of-frame resume,
/// at the end of the next one.
struct EndOfFrame {
    bool await_ready() const { return false; }
    void await_suspend(Routine::CoHandle h) const;
    void await_resume() const {}
};

/// Runs every routine of one scene. Indices stay valid while routines start more routines.
class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Starts the routine on the host and runs its first step before returning.
    RoutineHandle Start(Component* host, Routine routine);
    void Stop(const RoutineHandle& handle);
    void StopAll(const Component* host);

    /// Frame phase 6: resumes scaled, real-time and next-frame waits that are due.
    void Update();
    /// Frame phase 8: resumes end-of-frame waits.
    void EndOfFrame();

    bool IsRunning(std::uint32_t index, std::uint32_t generation) const;
    std::size_t ActiveCount() const;

    enum class WaitKind : std::uint8_t {
        None, Seconds, RealSeconds, NextFrame, NextFrameWhen, EndOfFrame, Routine
    };
    void SetWait(std::uint32_t index, WaitKind kind, double until, RoutineHandle target = {},
                 NextFrameWhen when = {});

private:
    struct Record {
        Routine::CoHandle handle{};
        const Component* host = nullptr;
        std::uint32_t generation = 0;
        WaitKind kind = WaitKind::None;
        double until = 0;
        std::uint64_t stamp = 0;
        RoutineHandle target{};
        NextFrameWhen when{};
        std::uint64_t startedAs = 0;  // place in start order
        bool live = false;
        bool running = false;
        bool stopRequested = false;
        // Routines now waiting on this one: most routines ending have none, and they need not
        // look through every routine for them.
        std::uint32_t waiters = 0;
        std::uint32_t lastWaiter = 0;  // the one to wake when it is the only one
    };

    void Resume(std::uint32_t index);
    void Finish(std::uint32_t index);
    void ReleaseHost(Record& r);
    /// The record waits on nothing any more: the routine it waited on has one waiter less.
    void StopWaiting(Record& r);
    void Compact();
    bool Due(const Record& r) const;

    /// A routine that asked to wait for the end of the frame, as it was when it asked.
    struct EndOfFrameWait {
        std::uint32_t index;
        std::uint32_t generation;
    };

    std::vector<Record> records;
    std::vector<std::uint32_t> order;  // live routines in start order
    std::vector<std::uint32_t> freeSlots;
    // The end of the frame wakes only those that asked for it, not every routine alive.
    std::vector<EndOfFrameWait> endOfFrameWaits;
    std::vector<EndOfFrameWait> endOfFrameTurn;  // the ones this end of frame wakes
    std::uint64_t stampCounter = 0;
    std::uint64_t startCounter = 0;
    bool needsCompact = false;
};

}  // namespace engine
