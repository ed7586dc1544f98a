#pragma once
// MonoSingleton<T>: a component of which exactly one lives in the scene, reachable as T::Inst.
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/Log.h"

template <class T>
class MonoSingleton : public engine::Component {
public:
    /// The live instance, or null when none exists.
    static inline T* Inst = nullptr;

    /// Registers the instance. A derived Awake calls this first; a second instance is a
    /// programming error that stops its creation right here.
    void Awake() override {
        if (Inst != nullptr) {
            engine::Log::Error("WTF man! Already have instance ", Inst->InstanceId());
            throw std::logic_error("second instance of a single-instance component");
        }
        Inst = static_cast<T*>(this);
    }

    void OnDestroy() override {
        // Only the registered instance clears the slot: destroying a rejected second
        // instance must not orphan the first.
        if (Inst == static_cast<T*>(this)) Inst = nullptr;
    }
};
