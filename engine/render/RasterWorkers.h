#pragma once
// RasterWorkers: rasterising sprite pictures off the main thread. At load every picture is
// handed over at once and the call waits, the calling thread lending a hand, so start-up takes
// about as long as its largest picture rather than all of them. During play a picture asked for
// late goes to one background worker and comes back through TakeFinished once done, so no frame
// waits for it. Where no thread can be started (and in the browser, which has one) the work is
// done on the calling thread.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/RasterJob.h"

namespace engine {

class RasterWorkers {
public:
    /// Threads a load uses besides the calling one.
    static constexpr unsigned MaxLoadThreads = 6;
    /// Whether this build can start threads at all (the browser's page has one thread).
    static bool ThreadsAvailable();

    RasterWorkers() = default;
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    /// Runs every job (largest pictures first) and hands each to `done` on the calling thread as
    /// it finishes, so that turning pictures into textures overlaps making the others; returns
    /// when all have been handed over.
    static void RunAll(std::vector<RasterJob>& jobs, const std::function<void(RasterJob&)>& done);
    /// Queues one job for the background worker (with no thread to hand it to, it is made when
    /// TakeFinished is next called, one job a call).
    void Post(RasterJob job);
    /// Moves the finished background jobs into `done` (appended); false, without locking,
    /// when none has finished since the last call.
    bool TakeFinished(std::vector<RasterJob>& done);
    /// Jobs posted and not yet taken back.
    int Outstanding() const { return outstanding; }
    /// Waits until the background worker has finished every job posted so far.
    void WaitIdle();

private:
    void Loop();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<RasterJob> queue;
    std::vector<RasterJob> finished;
    std::atomic<bool> anyFinished{false};
    int outstanding = 0;
    bool stopping = false;
    bool running = false;  // the worker is on a job
    bool started = false;
    bool threadless = false;  // no thread (the browser, or none could start): jobs wait in queue
    std::thread worker;
};

}  // namespace engine
