#include "game/combat/Tornado.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "game/util/AnimatorHelper.h"

Tornado* Tornado::Create(engine::Vec2 pos) {
    if (!Cacher::Inst) {
        engine::Log::Error("Tornado: no pool to take a whirlwind from");
        return nullptr;
    }
    auto* wind = Cacher::Inst->Reuse<Tornado>(GetTemplate(), engine::Vec3(pos), 0, nullptr);
    if (wind) wind->Rise(pos);
    return wind;
}

void Tornado::Rise(engine::Vec2 pos) {
    // Here and not on activation: the pool wakes every instance once as it fills at start-up.
    GetEntity().SetPosition(engine::Vec3(pos));
    if (Animator) Zindles::AnimatorHelper::Replay(*Animator, WindUpState);
    engine::AudioBus::Post("kova_finisher_tornado", EntityPtr());
}

void Tornado::Awake() {
    if (!Animator) Animator = GetEntity().GetComponent<engine::Animator>();
    OnWrampDone.Reserve(1);  // the rising hero listens for it: not from the heap mid-move
}

void Tornado::OnEnable() {
    woundUp = false;
    finishing = false;
}

void Tornado::Finish() {
    if (finishing) return;
    finishing = true;
    if (Animator && Animator->Controller && Animator->Controller->FindTrigger(Done) >= 0)
        Animator->SetTrigger(Done);
    else
        Disable();  // nothing to play out: gone at once
}

void Tornado::OnWrampDoneEvent() {
    if (woundUp) return;  // one wind-up, one start, however the animation loops
    woundUp = true;
    if (!OnWrampDone.Empty()) OnWrampDone.Raise();
}

void Tornado::FrameAction(const std::string& arg) {
    if (arg == WindUpAction) OnWrampDoneEvent();
}

void Tornado::Update() {
    // Without a drawing there is no wind-up to wait for.
    if (!Animator || !Animator->Controller) {
        OnWrampDoneEvent();
        if (finishing) Disable();
        return;
    }
    if (!Zindles::AnimatorHelper::IsDone(*Animator)) return;
    if (finishing) {
        Disable();  // played out
    } else if (Animator->CurrentState() == WindUpState) {
        OnWrampDoneEvent();  // a wind-up that ended without its mark still lets the hero go
        Zindles::AnimatorHelper::Replay(*Animator, SpinState);
    }
}
