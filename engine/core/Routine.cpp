#include "engine/core/Routine.h"

#include "engine/core/Component.h"

#include <algorithm>
#include <new>

#include "engine/core/Time.h"

namespace engine {

// ---- frame pool ----------------------------------------------------------------------------

namespace {
constexpr std::size_t Granule = 64;
constexpr std::size_t Buckets = 64;  // frames up to 4 KiB are pooled

struct FreeCell {
    FreeCell* next;
};
FreeCell* freeLists[Buckets] = {};

std::size_t BucketOf(std::size_t size) { return (size + Granule - 1) / Granule; }

// A size that runs out is given a slab of cells at once: a busy moment that needs a few more
// routines than ever before then costs one allocation, not one per routine. Cells go back to
// their free list and are never handed back to the heap.
constexpr std::size_t SlabCells = 32;

void Refill(std::size_t bucket) {
    const std::size_t cellSize = bucket * Granule;
    auto* slab = static_cast<unsigned char*>(::operator new(cellSize * SlabCells));
    for (std::size_t i = 0; i < SlabCells; ++i) {
        auto* cell = reinterpret_cast<FreeCell*>(slab + i * cellSize);
        cell->next = freeLists[bucket];
        freeLists[bucket] = cell;
    }
}
// Frames of the sizes most routines have (up to 768 bytes) get room for more than a busy
// fight keeps at once before any routine starts: which routine first needs one more cell of a
// size then never decides which frame of play pays for a slab.
constexpr std::size_t PrefilledBuckets = 12;
constexpr int PrefilledSlabs = 3;

void PrefillOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    for (std::size_t b = 1; b <= PrefilledBuckets; ++b)
        for (int i = 0; i < PrefilledSlabs; ++i) Refill(b);
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t b = BucketOf(size);
    if (b >= Buckets) return ::operator new(size);
    if (!freeLists[b]) Refill(b);
    FreeCell* cell = freeLists[b];
    freeLists[b] = cell->next;
    return cell;
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    std::size_t b = BucketOf(size);
    if (b >= Buckets) {
        ::operator delete(p);
        return;
    }
    auto* cell = static_cast<FreeCell*>(p);
    cell->next = freeLists[b];
    freeLists[b] = cell;
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = o.handle;
        o.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

// ---- awaiters ------------------------------------------------------------------------------

bool RoutineHandle::Running() const { return runner && runner->IsRunning(index, generation); }

void RoutineHandle::await_suspend(Routine::CoHandle h) const {
    auto& p = h.promise();
    p.runner->SetWait(p.index, RoutineRunner::WaitKind::Routine, 0, *this);
}

void WaitSeconds::await_suspend(Routine::CoHandle h) const {
    auto& p = h.promise();
    p.runner->SetWait(p.index, RoutineRunner::WaitKind::Seconds, Time::NowPrecise() + seconds);
}

void WaitRealSeconds::await_suspend(Routine::CoHandle h) const {
    auto& p = h.promise();
    p.runner->SetWait(p.index, RoutineRunner::WaitKind::RealSeconds,
                      Time::RealTimePrecise() + seconds);
}

void NextFrame::await_suspend(Routine::CoHandle h) const {
    auto& p = h.promise();
    p.runner->SetWait(p.index, RoutineRunner::WaitKind::NextFrame,
                      static_cast<double>(Time::Frame()));
}

void NextFrameWhen::await_suspend(Routine::CoHandle h) const {
    auto& p = h.promise();
    p.runner->SetWait(p.index, RoutineRunner::WaitKind::NextFrameWhen,
                      static_cast<double>(Time::Frame()), {}, *this);
}

void EndOfFrame::await_suspend(Routine::CoHandle h) const {
    auto& p = h.promise();
    p.runner->SetWait(p.index, RoutineRunner::WaitKind::EndOfFrame, 0);
}

// ---- runner --------------------------------------------------------------------------------

// Sums of 1/60 s steps drift by a few ulps; a wait of exactly 0.5 s must end on frame 30.
constexpr double TimeSlack = 1e-7;

RoutineRunner::RoutineRunner() {
    PrefillOnce();
    records.reserve(256);
    order.reserve(256);
    freeSlots.reserve(256);
    endOfFrameWaits.reserve(256);
    endOfFrameTurn.reserve(256);
}

RoutineRunner::~RoutineRunner() {
    for (auto& r : records)
        if (r.live && r.handle) r.handle.destroy();
}

RoutineHandle RoutineRunner::Start(Component* host, Routine routine) {
    if (!routine.Valid()) return {};
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(records.size());
        records.emplace_back();
    }
    Record& r = records[index];
    r.handle = routine.Release();
    r.host = host;
    if (host) ++host->routinesLive;
    r.kind = WaitKind::None;
    r.startedAs = ++startCounter;
    r.live = true;
    r.running = false;
    r.stopRequested = false;
    r.handle.promise().runner = this;
    r.handle.promise().index = index;
    const std::uint32_t generation = r.generation;
    order.push_back(index);
    Resume(index);
    return RoutineHandle(this, index, generation);
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    if (handle.runner != this || !IsRunning(handle.index, handle.generation)) return;
    Record& r = records[handle.index];
    if (r.running) {
        r.stopRequested = true;  // it is on the stack: end it when it next waits
        // Its host may be gone by then: it counts as the host's no more.
        ReleaseHost(r);
        return;
    }
    Finish(handle.index);
}

void RoutineRunner::StopWaiting(Record& r) {
    if (r.kind != WaitKind::Routine) return;
    if (r.target.runner == this && IsRunning(r.target.index, r.target.generation) &&
        records[r.target.index].waiters > 0)
        --records[r.target.index].waiters;
}

void RoutineRunner::ReleaseHost(Record& r) {
    if (r.host) --r.host->routinesLive;
    r.host = nullptr;
}

void RoutineRunner::StopAll(const Component* host) {
    if (!host || host->routinesLive == 0) return;
    for (std::size_t k = 0; k < order.size() && host->routinesLive > 0; ++k) {
        std::uint32_t i = order[k];
        if (records[i].live && records[i].host == host)
            Stop(RoutineHandle(this, i, records[i].generation));
    }
}

bool RoutineRunner::IsRunning(std::uint32_t index, std::uint32_t generation) const {
    return index < records.size() && records[index].live && records[index].generation == generation;
}

std::size_t RoutineRunner::ActiveCount() const {
    std::size_t n = 0;
    for (auto i : order) n += records[i].live ? 1 : 0;
    return n;
}

void RoutineRunner::SetWait(std::uint32_t index, WaitKind kind, double until, RoutineHandle target,
                            NextFrameWhen when) {
    Record& r = records[index];
    StopWaiting(r);
    r.kind = kind;
    if (kind == WaitKind::EndOfFrame) endOfFrameWaits.push_back({index, r.generation});
    if (kind == WaitKind::Routine && target.runner == this &&
        IsRunning(target.index, target.generation)) {
        ++records[target.index].waiters;
        records[target.index].lastWaiter = index;
    }
    r.until = until;
    r.target = target;
    r.when = when;
    r.stamp = ++stampCounter;
}

void RoutineRunner::Resume(std::uint32_t index) {
    if (!records[index].live || records[index].running) return;
    records[index].running = true;
    StopWaiting(records[index]);
    records[index].kind = WaitKind::None;
    Routine::CoHandle h = records[index].handle;
    h.resume();
    // The routine may have started others: records can have moved, so look it up again.
    Record& r = records[index];
    r.running = false;
    if (h.done() || r.stopRequested) Finish(index);
}

void RoutineRunner::Finish(std::uint32_t index) {
    Record& r = records[index];
    r.handle.destroy();
    r.handle = {};
    r.live = false;
    ReleaseHost(r);
    StopWaiting(r);
    r.kind = WaitKind::None;
    const std::uint32_t waiters = r.waiters, lastWaiter = r.lastWaiter;
    r.waiters = 0;
    const RoutineHandle ended(this, index, r.generation);
    ++r.generation;
    needsCompact = true;
    if (waiters == 0) return;
    auto waitsOnIt = [this, &ended](std::uint32_t w) {
        const Record& waiter = records[w];
        return waiter.live && !waiter.running && waiter.kind == WaitKind::Routine &&
               waiter.target == ended;
    };
    // One waiter (a sequence waiting on its step, most often): wake it without a search.
    if (waiters == 1 && lastWaiter < records.size() && waitsOnIt(lastWaiter)) {
        Resume(lastWaiter);
        return;
    }
    // Routines waiting on this one go on at once, in start order.
    for (std::size_t k = 0; k < order.size(); ++k)
        if (waitsOnIt(order[k])) Resume(order[k]);
}

void RoutineRunner::Compact() {
    if (!needsCompact) return;
    std::erase_if(order, [this](std::uint32_t i) {
        if (records[i].live) return false;
        freeSlots.push_back(i);
        return true;
    });
    needsCompact = false;
}

inline bool RoutineRunner::Due(const Record& r) const {
    switch (r.kind) {
        case WaitKind::Seconds: return Time::NowPrecise() + TimeSlack >= r.until;
        case WaitKind::RealSeconds: return Time::RealTimePrecise() + TimeSlack >= r.until;
        case WaitKind::NextFrame: return static_cast<double>(Time::Frame()) > r.until;
        case WaitKind::NextFrameWhen:
            return static_cast<double>(Time::Frame()) > r.until && r.when.Holds(r.when.Subject);
        case WaitKind::Routine: return r.target.Done();
        default: return false;
    }
}

void RoutineRunner::Update() {
    Compact();
    const std::uint64_t passStamp = ++stampCounter;
    const std::size_t n = order.size();
    for (std::size_t k = 0; k < n; ++k) {
        std::uint32_t i = order[k];
        const Record& r = records[i];
        if (!r.live || r.running || r.stamp >= passStamp) continue;
        if (Due(r)) Resume(i);
    }
}

void RoutineRunner::EndOfFrame() {
    // Most frames nothing waits for the end of the frame: then there is nothing to look for.
    if (endOfFrameWaits.empty()) return;
    // Those that wait again from inside this pass ask anew: they wake at the next end of frame.
    endOfFrameTurn.swap(endOfFrameWaits);
    endOfFrameWaits.clear();
    // Woken in start order, as every other wait is.
    auto started = [this](const EndOfFrameWait& a, const EndOfFrameWait& b) {
        return records[a.index].startedAs < records[b.index].startedAs;
    };
    if (!std::is_sorted(endOfFrameTurn.begin(), endOfFrameTurn.end(), started))
        std::sort(endOfFrameTurn.begin(), endOfFrameTurn.end(), started);
    const std::uint64_t passStamp = ++stampCounter;
    for (const EndOfFrameWait& w : endOfFrameTurn) {
        const Record& r = records[w.index];
        if (r.live && r.generation == w.generation && !r.running &&
            r.kind == WaitKind::EndOfFrame && r.stamp < passStamp)
            Resume(w.index);
    }
    endOfFrameTurn.clear();
}

}  // namespace engine
