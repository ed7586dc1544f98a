#pragma once
// Modifier<T>: a macro that carries one value (an alpha, a position, a scale, the time scale)
// from where it starts to Target over Duration seconds, re-applying it once per cycle.
//
// Start rule: a modifier whose Starting equals its Target (From never called, or called with
// the target) reads the current value afresh at every start; otherwise it starts from Starting.
#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "game/anim/Macro.h"

namespace Zindles {

template <class T>
class Modifier : public Macro {
public:
    Modifier(T target, float duration)
        : Macro(duration), Starting(target), Target(target), cycleWait(FramePeriod()) {}

    /// Applies the end value at once, without a routine.
    virtual void Now(engine::Component& runner) = 0;

    /// The starting value; equal to Target unless From changed it.
    T Starting;
    /// The value to reach (Toward aims a built modifier elsewhere).
    T Target;

protected:
    /// Waits one cycle: one frame period of real time, or until the end of this frame.
    class CycleWait {
    public:
        CycleWait(bool realtime, const engine::WaitRealSeconds& real)
            : realtime(realtime), real(real) {}
        bool await_ready() const { return false; }
        void await_suspend(engine::Routine::CoHandle h) const {
            if (realtime)
                real.await_suspend(h);
            else
                engine::EndOfFrame{}.await_suspend(h);
        }
        void await_resume() const {}

    private:
        bool realtime;
        const engine::WaitRealSeconds& real;
    };

    /// The entity given to On while it still exists, else the runner's own.
    engine::Entity& GetAffectedObject(engine::Component& runner) const {
        engine::Entity* chosen = affectedObject.Get();
        return chosen ? *chosen : runner.GetEntity();
    }
    /// Seconds on this modifier's clock.
    double ModTime() const {
        return isRealtime ? engine::Time::RealTimePrecise() : engine::Time::NowPrecise();
    }
    CycleWait WaitForCycle() const { return CycleWait(isRealtime, cycleWait); }

    /// Where a run starts, given the value as it stands now.
    T StartValue(const T& current) const { return Same(Starting, Target) ? current : Starting; }
    /// Progress of a run begun at `startTime`: 1 or more once Duration has passed, and 1 at once
    /// for a length of 0 or less.
    float Progress(double startTime) const {
        if (!(Duration > 0)) return 1;
        // Sums of frame steps drift by a few ulps; a half-second step must end on frame 30.
        constexpr double TimeSlack = 1e-7;
        const double elapsed = ModTime() - startTime;
        if (elapsed + TimeSlack >= Duration)
            return static_cast<float>(std::max(1.0, elapsed / Duration));
        return static_cast<float>(elapsed / Duration);
    }

    /// The value a fraction p of the way from a to b (p clamped), exactly b at the end.
    static T Between(const T& a, const T& b, float p) {
        if (p >= 1) return b;
        if (!(p > 0)) return a;
        return a + (b - a) * p;
    }
    static bool Same(float a, float b) {
        return a == b || std::fabs(a - b) <= 1e-6f * std::max(std::fabs(a), std::fabs(b));
    }
    static bool Same(const engine::Vec3& a, const engine::Vec3& b) {
        return (a - b).Length() < 0.00001f;
    }

    engine::Handle<engine::Entity> affectedObject;
    bool isRealtime = false;

private:
    static float FramePeriod() {
        const int fps = engine::Time::TargetFrameRate();
        return fps > 0 ? 1.0f / static_cast<float>(fps) : 1.0f / 60.0f;
    }

    engine::WaitRealSeconds cycleWait;
};

/// The chaining setters of every modifier kind, each returning the kind itself.
template <class Derived, class T>
class ModifierOf : public Modifier<T> {
public:
    using Modifier<T>::Modifier;

    std::shared_ptr<Derived> For(float duration) {
        this->Duration = duration;
        return Self();
    }
    /// Acts on `entity` instead of the runner's own entity.
    std::shared_ptr<Derived> On(engine::Entity* entity) {
        this->affectedObject = entity;
        return Self();
    }
    std::shared_ptr<Derived> Realtime(bool realtime) {
        this->isRealtime = realtime;
        return Self();
    }
    std::shared_ptr<Derived> From(T starting) {
        this->Starting = starting;
        return Self();
    }
    /// Aims at another value, so one modifier built once serves every run (a farewell that
    /// flies somewhere new each time). One that read its start afresh keeps doing so.
    std::shared_ptr<Derived> Toward(T target) {
        if (this->Same(this->Starting, this->Target)) this->Starting = target;
        this->Target = target;
        return Self();
    }

protected:
    std::shared_ptr<Derived> Self() {
        return std::static_pointer_cast<Derived>(this->shared_from_this());
    }
};

}  // namespace Zindles
