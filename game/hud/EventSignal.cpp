/*
 * Turns the hero's events into screen effects. Start builds one fade-then-hide sequence and
 * subscribes to the hero; each hit or death then goes through HandleFade, which sets the shared
 * fade's alpha and duration and restarts the sequence. Without a hero the sequence still exists,
 * so HandleFade can be called directly.
 */
#include "game/hud/EventSignal.h"

#include "engine/core/Entity.h"
#include "engine/ui/UiImage.h"
#include "game/anim/DynamicMacro.h"
#include "game/anim/Fade.h"
#include "game/anim/Sequence.h"
#include "game/hero/Hero.h"

void EventSignal::Start() {
    // Built once and restarted with each flash: a hit makes nothing new.
    fade = Zindles::Fade::To(0, HitSeconds)->Using<engine::UiImage>()->Realtime(true);
    // The sequence is started on this component, so the fade is pointed at the edges' own entity.
    if (engine::UiImage* edges = BlurredEdges.Get()) fade->On(&edges->GetEntity());
    auto putAway = Zindles::DynamicMacro::Using([this] {
        if (engine::UiImage* edges = BlurredEdges.Get()) edges->GetEntity().SetActive(false);
    });
    flash = std::make_shared<Zindles::Sequence>(std::vector<Zindles::MacroPtr>{fade, putAway});

    Hero* hero = Hero::Inst;
    if (!hero) return;
    subscriptions.push_back(
        hero->GettingHit.Event.SubscribeScoped([this] { HandleFade(Red, HitAlpha, HitSeconds); }));
    subscriptions.push_back(hero->AutoPilot.Dying.Event.SubscribeScoped(
        [this] { HandleFade(Red, DeathAlpha, DeathSeconds); }));
    subscriptions.push_back(hero->Running.Event.SubscribeScoped([this] { HandleLines(false); }));
    subscriptions.push_back(hero->DivingWait.Event.SubscribeScoped([this] { HandleLines(false); }));
}

void EventSignal::OnDestroy() {
    subscriptions.clear();
    MonoSingleton::OnDestroy();
}

void EventSignal::HandleFade(engine::Color color, float from, float duration) {
    // The old flash must stop first, or its last step would hide the edges in the middle of the
    // new one.
    StopAllRoutines();
    engine::UiImage* edges = BlurredEdges.Get();
    if (!edges || !flash) return;
    edges->GetEntity().SetActive(true);
    edges->Color = color;
    fade->From(from);
    // Replaces the length given in Start: a death fades from 0.7 over 2 seconds, a hit from 0.4
    // over 1.
    fade->Duration = duration;
    flash->Start(*this);
}

void EventSignal::HandleLines(bool enable) {
    if (engine::UiImage* lines = DashLines.Get()) lines->GetEntity().SetActive(enable);
}
