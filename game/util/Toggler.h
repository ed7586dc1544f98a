#pragma once
// Toggler<T>: the one component of kind T that stands for an on/off switch of the interface,
// read and written through IsTrue, announcing changes through OnChange.
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/ui/Toggle.h"
#include "game/core/MonoSingleton.h"

template <class T>
class Toggler : public MonoSingleton<T> {
public:
    /// The switch's state; false while the switch has not been found.
    bool IsTrue() const { return toggle && toggle->IsOn(); }
    void SetIsTrue(bool value) {
        if (toggle) toggle->SetIsOn(value);
    }

    void Start() override {
        toggle = this->GetEntity().template GetComponent<engine::Toggle>();
        if (!toggle) engine::Log::Error("Toggler: no toggle on ", this->GetEntity().Name());
    }

    /// Bound to the switch's change of value; subclasses add their reaction after it.
    virtual void ValueChange() { OnChange.Raise(); }

    engine::Event<> OnChange;

protected:
    engine::Handle<engine::Toggle> toggle;
};
