/*
 * Plays a pooled notice through two animations built in Awake(): one that shows it and keeps it
 * pulsing, and one that fades it out and disables it. Open() and Dismiss() set the lengths, which
 * depend on the caller's fade time, and start the matching one.
 */
#include "game/ui/Info.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiText.h"
#include "game/anim/Chain.h"
#include "game/anim/Fade.h"
#include "game/anim/Repeat.h"
#include "game/anim/Scale.h"

namespace {
constexpr float PopShareOfFade = 0.5f;
constexpr float DismissShareOfFade = 0.5f;
}  // namespace

Info::Info() = default;
Info::~Info() = default;

Info* Info::Create(std::string_view prompt, float fadeDuration) {
    if (!Cacher::Inst) {
        engine::Log::Error("Info: no pool to take a notice from");
        return nullptr;
    }
    auto* info = Cacher::Inst->Reuse<Info>(GetTemplate(), nullptr);
    if (info) info->Open(prompt, fadeDuration);
    return info;
}

engine::Entity* Info::Box() const {
    const engine::Entity& e = GetEntity();
    return e.ChildCount() > 0 ? e.Child(0) : nullptr;
}

void Info::Open(std::string_view prompt, float fadeDuration) {
    FadeDuration = fadeDuration;
    if (Prompt) Prompt->Text.assign(prompt);
    // The box's handle is renewed with the rest of the tree each time the notice is given
    // back, so every showing names it again.
    engine::Entity* box = Box();
    pop->On(box)->For(fadeDuration * PopShareOfFade);
    breatheIn->On(box);
    breatheOut->On(box);
    fadeIn->For(fadeDuration);
    showing->Start(*this);
}

void Info::Dismiss() {
    // A notice already back in the pool, or under a hidden parent, is left alone.
    if (!GetEntity().ActiveInHierarchy()) return;
    // The showing sequence must stop first, or its fade-in and pulse would go on working against
    // the fade-out.
    StopAllRoutines();
    fadeOut->For(FadeDuration * DismissShareOfFade);
    leaving->Start(*this);
}

void Info::Awake() {
    using Zindles::Chain;
    // Real time keeps the notice moving while a lesson holds the game's time scale at 0.
    pop = Zindles::Scale::To({1, 1, 1}, 0)->From({PopScale, PopScale, PopScale})->Realtime(true);
    fadeIn = Zindles::Fade::To(1, 0)->From(0)->Realtime(true)->Using<engine::PanelGroup>();
    breatheIn = Zindles::Scale::To(PulseScale, PulseSeconds)->Realtime(true);
    breatheOut = Zindles::Scale::To(1, PulseSeconds)->Realtime(true);
    // The pulse starts once both pop and fade-in are done; the repeat count of 0 keeps it going
    // until Dismiss() stops it.
    showing =
        Chain::Sequence({Chain::Spawn({pop, fadeIn}),
                         Zindles::Repeat::Using(Chain::Sequence({breatheIn, breatheOut}), 0)});
    // No From() here, so a notice dismissed during its fade-in leaves from the alpha it has
    // reached.
    fadeOut = Zindles::Fade::To(0, 0)->Realtime(true)->Using<engine::PanelGroup>();
    leaving = Chain::Sequence({fadeOut, [this] { Disable(); }});
}
