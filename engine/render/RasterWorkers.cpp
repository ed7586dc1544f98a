/*
 * Makes sprite pictures in two separate ways. RunAll starts short-lived threads that claim jobs
 * through a shared counter, while the caller receives the results. Post, Loop and TakeFinished
 * form a lasting pipeline: one worker moves jobs from queue to finished, both guarded by mutex,
 * and anyFinished tells the caller whether locking is worthwhile. Without threads the caller uses
 * the same containers alone, and TakeFinished or WaitIdle does the rasterising.
 */
#include "engine/render/RasterWorkers.h"

#include <SDL.h>

#include <algorithm>
#include <system_error>

namespace engine {

namespace {
// The browser's page has one thread: there every picture is made on it, in the same order.
#ifdef __EMSCRIPTEN__
constexpr bool ThreadsBuiltIn = false;
#else
constexpr bool ThreadsBuiltIn = true;
#endif
}  // namespace

bool RasterWorkers::ThreadsAvailable() {
    return ThreadsBuiltIn;
}

RasterWorkers::~RasterWorkers() {
    {
        // Set under the lock, so the worker cannot miss it between testing its condition and
        // falling asleep.
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    // The worker completes the job in hand and leaves queued ones unmade. After the join nobody
    // else touches finished, so its untaken surfaces are freed without the lock.
    if (worker.joinable()) worker.join();
    for (RasterJob& job : finished)
        if (job.Surface) SDL_FreeSurface(job.Surface);
}

void RasterWorkers::RunAll(std::vector<RasterJob>& jobs,
                           const std::function<void(RasterJob&)>& done) {
    // Largest first: the longest job starts at once and the small ones fill in around it.
    std::sort(jobs.begin(), jobs.end(), [](const RasterJob& a, const RasterJob& b) {
        return static_cast<long>(a.Width) * a.Height > static_cast<long>(b.Width) * b.Height;
    });
    std::mutex lock;
    std::condition_variable finished;
    std::vector<std::size_t> ready;  // jobs finished and not yet handed over
    ready.reserve(jobs.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The atomic increment gives each index to exactly one thread.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            jobs[i].Run();
            {
                std::lock_guard<std::mutex> guard(lock);
                ready.push_back(i);
            }
            finished.notify_one();
        }
    };
    // hardware_concurrency may answer 0 when it does not know; at least 1 keeps the unsigned cores
    // - 1 from wrapping round.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // For example, 8 cores and 20 jobs give min(6, 7, 20) = 6 helpers; a single core gives none.
    const std::size_t helpers =
        ThreadsBuiltIn ? std::min<std::size_t>({MaxLoadThreads, cores - 1, jobs.size()}) : 0;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    try {
        for (std::size_t i = 0; i < helpers; ++i) threads.emplace_back(work);
    } catch (const std::system_error&) {
        // fewer helpers, or none: then this thread makes the pictures too
    }
    // With no helper every picture is made here before the first is handed over; otherwise this
    // thread only hands over.
    if (threads.empty()) work();
    std::vector<std::size_t> taken;
    taken.reserve(jobs.size());
    for (std::size_t handed = 0; handed < jobs.size();) {
        {
            std::unique_lock<std::mutex> guard(lock);
            finished.wait(guard, [&] { return !ready.empty(); });
            // Taking the whole batch by swap lets done run outside the lock, so helpers can go on
            // reporting.
            taken.swap(ready);
        }
        for (std::size_t i : taken) done(jobs[i]);
        handed += taken.size();
        taken.clear();
    }
    // The helpers use this function's locals by reference, so they must end before it returns.
    for (std::thread& t : threads) t.join();
}

void RasterWorkers::Post(RasterJob job) {
    if (!ThreadsBuiltIn) threadless = true;
    if (!started && !threadless) {
        try {
            worker = std::thread([this] { Loop(); });
            started = true;
        } catch (const std::system_error&) {
            threadless = true;
        }
    }
    // Changed without the lock, so Post, TakeFinished and Outstanding belong on one thread.
    ++outstanding;
    if (threadless) {
        // Made one a frame as they are collected, so a frame pays for one picture at most.
        queue.push_back(std::move(job));
        // Without a thread this flag also means that jobs wait to be made, so that TakeFinished
        // does not turn back early.
        anyFinished = true;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        queue.push_back(std::move(job));
    }
    wake.notify_one();
}

bool RasterWorkers::TakeFinished(std::vector<RasterJob>& done) {
    if (!anyFinished.load(std::memory_order_acquire)) return false;
    if (threadless) {
        // Without a thread, finished is filled only by WaitIdle.
        for (RasterJob& job : finished) done.push_back(std::move(job));
        outstanding -= static_cast<int>(finished.size());
        finished.clear();
        if (!queue.empty()) {
            RasterJob job = std::move(queue.front());
            queue.pop_front();
            job.Run();
            done.push_back(std::move(job));
            --outstanding;
        }
        // Three posted jobs thus take three calls, the last of which clears the flag.
        anyFinished = !queue.empty();
        return true;
    }
    std::lock_guard<std::mutex> lock(mutex);
    outstanding -= static_cast<int>(finished.size());
    for (RasterJob& job : finished) done.push_back(std::move(job));
    finished.clear();
    // Cleared under the lock that Loop holds when setting it, so a job finishing just now cannot
    // lose its signal.
    anyFinished = false;
    return true;
}

void RasterWorkers::Loop() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) return;
        RasterJob job = std::move(queue.front());
        queue.pop_front();
        // The job has left the queue but is not finished; without this mark WaitIdle would see an
        // empty queue and return too soon.
        running = true;
        // Rasterising without the lock keeps Post and TakeFinished from waiting for a whole
        // picture.
        lock.unlock();
        job.Run();
        lock.lock();
        running = false;
        finished.push_back(std::move(job));
        anyFinished.store(true, std::memory_order_release);
        if (queue.empty()) idle.notify_all();
    }
}

void RasterWorkers::WaitIdle() {
    if (threadless) {
        for (; !queue.empty(); queue.pop_front()) {
            queue.front().Run();
            finished.push_back(std::move(queue.front()));
        }
        // The results stay in finished, and count as outstanding, until TakeFinished collects
        // them.
        anyFinished = !finished.empty();
        return;
    }
    std::unique_lock<std::mutex> lock(mutex);
    idle.wait(lock, [this] { return queue.empty() && !running; });
}

}  // namespace engine
