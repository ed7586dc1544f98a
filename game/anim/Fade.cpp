/*
 * Finds one component on the affected entity and moves its alpha to Target, at once or step by
 * step in a coroutine. Choosing a kind sets the finder and the alpha getter and setter together,
 * and both Now and Run start from FindFaded, which logs and returns null when there is nothing to
 * fade.
 */
#include "game/anim/Fade.h"

#include "engine/core/Log.h"

namespace Zindles {

Fade::Fade(float target, float duration) : ModifierOf(target, duration) {
    SelectKind<engine::RendererComponent>();
}

std::shared_ptr<Fade> Fade::To(float target, float duration) {
    return std::make_shared<Fade>(target, duration);
}

std::shared_ptr<Fade> Fade::Using(Types type) {
    switch (type) {
        case Types::Sprite:
            return Using<engine::SpriteRenderer>();
        case Types::MaterialRenderer:
            return Using<engine::RendererComponent>();
        case Types::PanelGroup:
            return Using<engine::PanelGroup>();
        case Types::Image:
            return Using<engine::UiImage>();
        case Types::Text:
            return Using<engine::UiText>();
        default:
            engine::Log::Error("Fade: unknown kind ", static_cast<int>(type));
    }
    return Self();
}

engine::Component* Fade::FindFaded(engine::Component& runner) const {
    engine::Entity& faded = GetAffectedObject(runner);
    engine::Component* c = typeOverride && getAlpha && setAlpha ? typeOverride(faded) : nullptr;
    if (!c) engine::Log::Error("Fade: nothing of its kind to fade on ", faded.Name());
    return c;
}

void Fade::Now(engine::Component& runner) {
    if (engine::Component* c = FindFaded(runner)) setAlpha(*c, Target);
}

engine::Routine Fade::Routine(engine::Component& runner) {
    return Run(KeepAlive(), runner);
}

engine::Routine Fade::Run(MacroPtr keep, engine::Component& runner) {
    engine::Handle<engine::Component> faded = FindFaded(runner);
    if (!faded) co_return;
    // The setter is copied so that a Using call during the run cannot pair another kind's setter
    // with the component already found. Target is read again each cycle, so Toward redirects a
    // running fade.
    const AlphaAccessor::SetAlphaDel write = setAlpha;
    const float start = StartValue(getAlpha(*faded));
    const double startTime = ModTime();
    for (;;) {
        const float p = Progress(startTime);
        // Writing before waiting lets a duration of 0 reach Target in the first step. Fading from
        // 1 to 0 over 0.5 s writes 0.5 at 0.25 s.
        write(*faded, Between(start, Target, p));
        if (p >= 1) co_return;
        co_await WaitForCycle();
        if (!faded) co_return;  // its entity was destroyed under the fade
    }
}

}  // namespace Zindles
