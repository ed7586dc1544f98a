#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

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
    const AnimationController::State& current = Controller->StateAt(state);
    const double step = static_cast<double>(Time::Delta()) * std::max(Speed, 0.0f) / current.Length;
    const double from = playhead;
    double to = from + step;
    if (!current.Loop) to = std::min(to, 1.0);
    if (to == from && !atStart) return;
    playhead = to;
    ShowFrame(false);
    FireEvents(from, to);
}

void Animator::ShowFrame(bool force) {
    const AnimationController::State& current = Controller->StateAt(state);
    const int count = static_cast<int>(current.Sprites.size());
    if (count == 0) return;
    const double pass = current.Loop ? playhead - std::floor(playhead) : playhead;
    const int frame = std::clamp(static_cast<int>(pass * count), 0, count - 1);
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
