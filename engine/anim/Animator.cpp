#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

void Animator::Complain(std::string_view what, std::string_view name) const {
    if (!Controller) {
        static bool told = false;
        if (!told) Log::Error("animator on ", GetEntity().Name(), ": no controller");
        told = true;
        return;
    }
    if (Controller->FirstComplaint(name))
        Log::Error("animation ", Controller->Name(), ": no ", what, " \"", name, "\"");
}

void Animator::Play(std::string_view name) {
    const int index = Controller ? Controller->FindState(name) : -1;
    if (index < 0) {
        Complain("state", name);
        return;
    }
    Enter(index);
}

void Animator::SetTrigger(std::string_view trigger) {
    const int index = Controller ? Controller->FindTrigger(trigger) : -1;
    if (index < 0) {
        Complain("trigger", trigger);
        return;
    }
    Enter(index);
}

const std::string& Animator::CurrentState() const {
    static const std::string none;
    return Controller && state >= 0 ? Controller->StateAt(state).Name : none;
}

bool Animator::HasState(std::string_view name) const {
    return Controller && Controller->FindState(name) >= 0;
}

void Animator::Enter(int index) {
    state = index;
    playhead = 0;
    atStart = true;
    wantsDefault = false;
    ++plays;
    ShowFrame(true);
}

void Animator::OnEnable() {
    if (wantsDefault && Controller && Controller->StateCount() > 0)
        Enter(Controller->DefaultState());
}

void Animator::OnDisable() {
    wantsDefault = true;
}

void Animator::Update() {
    if (!Controller || state < 0) return;
    // A state's length, looping and events are fixed once its controller is read: the facts
    // kept here spare every update a trip to the controller's memory.
    if (Controller != playing.Controller || state != playing.State) {
        const AnimationController::State& current = Controller->StateAt(state);
        playing = {Controller, state, current.Length, current.Loop, !current.Events.empty()};
    }
    const double step = static_cast<double>(Time::Delta()) * std::max(Speed, 0.0f) / playing.Length;
    const double from = playhead;
    double to = from + step;
    if (!playing.Loop) to = std::min(to, 1.0);
    if (to == from && !atStart) return;
    playhead = to;
    if (!FrameHeld()) ShowFrame(false);
    if (!playing.HasEvents)
        atStart = false;  // what FireEvents would do, without the call
    else
        FireEvents(from, to);
}

bool Animator::FrameHeld() const {
    return playhead <= heldUntil && Controller == heldFor.Controller && state == heldFor.State;
}

namespace {

int FrameAt(double playhead, bool loop, int count) {
    const double pass = loop ? playhead - std::floor(playhead) : playhead;
    return std::clamp(static_cast<int>(pass * count), 0, count - 1);
}

}  // namespace

double Animator::FrameHeldUntil(double from, bool loop, int count, int frame) {
    // Within one pass the frame only ever goes forward as the playhead does, so when it is
    // still `frame` just short of where the next one begins, it is `frame` all the way there.
    if (!std::isfinite(from)) return -std::numeric_limits<double>::infinity();
    const double passStart = loop ? std::floor(from) : 0;
    if (!loop && frame == count - 1) return std::numeric_limits<double>::infinity();
    const double next = passStart + static_cast<double>(frame + 1) / count;
    const double until = next - std::max(1.0, std::abs(next)) * 1e-9;
    const bool samePass = !loop || std::floor(until) == passStart;
    return until >= from && samePass && FrameAt(until, loop, count) == frame
               ? until
               : -std::numeric_limits<double>::infinity();
}

void Animator::ShowFrame(bool force) {
    const AnimationController::State& current = Controller->StateAt(state);
    const int count = static_cast<int>(current.Sprites.size());
    if (count == 0) return;
    if (FrameHeld() && !force) return;
    const int frame = FrameAt(playhead, current.Loop, count);
    heldFor = {Controller, state};
    heldUntil = FrameHeldUntil(playhead, current.Loop, count, frame);
    if (frame == shownFrame && !force) return;
    shownFrame = frame;
    if (!target) target = GetEntity().GetComponent<SpriteRenderer>();
    if (SpriteRenderer* renderer = target.Get(); renderer && current.Sprites[frame])
        renderer->Sprite = current.Sprites[frame];
}

void Animator::FireEvents(double from, double to) {
    const AnimationController::State& current = Controller->StateAt(state);
    const bool includeFrom = atStart;
    atStart = false;
    if (current.Events.empty()) return;
    if (!includeFrom && to < nextEventAt && from >= nextEventAfter && plays == eventsFor.Plays &&
        Controller == eventsFor.Controller && state == eventsFor.State &&
        current.Events.size() == eventsFor.Count)
        return;  // nothing between here and the next event: the walk below would find none
    const std::uint64_t playing = plays;
    const double lastPass = std::floor(to);
    double pass = current.Loop ? std::floor(from) : 0;
    pass = std::max(pass, lastPass - (MaxPassesPerUpdate - 1));
    for (; pass <= lastPass; ++pass) {
        for (const AnimationController::Event& event : current.Events) {
            const double at = pass + event.Time;
            if (at > to) break;  // sorted: the rest of this pass lies ahead
            if (at < from || (at == from && !includeFrom)) continue;
            Dispatch(event);
            if (plays != playing || state < 0) return;  // a handler started another state
        }
        if (!current.Loop) break;
    }
    eventsFor = {Controller, state, plays, current.Events.size()};
    nextEventAfter = to;
    nextEventAt = NextEventAfter(current, to);
}

double Animator::NextEventAfter(const AnimationController::State& current, double from) {
    // The first moment past `from` the walk in FireEvents could reach, worked out with the same
    // sums. Events sit at 0..1 within a pass, so it lies in this pass or the next; for any
    // other times there is no such promise, and every update walks.
    double next = std::numeric_limits<double>::infinity();
    if (!std::isfinite(from)) return -next;
    for (const AnimationController::Event& event : current.Events)
        if (!(event.Time >= 0 && event.Time <= 1)) return -next;
    const double first = current.Loop ? std::floor(from) : 0;
    const double last = current.Loop ? first + 1 : 0;
    for (double pass = first; pass <= last; ++pass)
        for (const AnimationController::Event& event : current.Events)
            if (const double at = pass + event.Time; at > from) next = std::min(next, at);
    return next;
}

void Animator::Dispatch(const AnimationController::Event& event) {
    Entity& entity = GetEntity();
    // By index: a handler may add components to the entity while we walk it.
    for (std::size_t i = 0; i < entity.ComponentCount(); ++i) {
        Component* c = entity.ComponentAt(i);
        if (event.Type == AnimationController::Event::Kind::Action)
            c->FrameAction(event.Argument);
        else
            c->FrameAudio(event.Argument);
    }
}

}  // namespace engine
