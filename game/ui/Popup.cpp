/*
 * Runs a pooled box through a fixed cycle: Create takes one and Open resets it, the caller adds
 * buttons, and the opening chain fades in and calls OnPopupReady. A press then runs the caller's
 * action and OnPopupDone, whose closing chain fades out and disables the box. The two chains are
 * built once in Awake and restarted for each use.
 */
#include "game/ui/Popup.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiText.h"
#include "game/anim/Chain.h"
#include "game/anim/Fade.h"

Popup::Popup() = default;
Popup::~Popup() = default;

Popup* Popup::Create(std::string_view prompt, float fadeDuration) {
    if (!Cacher::Inst) {
        engine::Log::Error("Popup: no pool to take a popup from");
        return nullptr;
    }
    auto* popup = Cacher::Inst->Reuse<Popup>(GetTemplate(), nullptr);
    if (popup) popup->Open(prompt, fadeDuration);
    return popup;
}

void Popup::Open(std::string_view prompt, float fadeDuration) {
    FadeDuration = fadeDuration;
    if (Prompt) Prompt->Text.assign(prompt);
    Hide(Positive);
    Hide(Negative);
    ready = false;
    fadeIn->For(fadeDuration);
    opening->Start(*this);
}

Popup* Popup::OnPositive(std::string_view text, Action action) {
    return SetupButton(Positive, text, std::move(action));
}

Popup* Popup::OnNegative(std::string_view text, Action action) {
    return SetupButton(Negative, text, std::move(action));
}

// Call this before the fade-in ends: only OnPopupReady makes a button pressable and adds the
// closing step, so one set up later stays dead.
Popup* Popup::SetupButton(NamedButton& button, std::string_view text, Action action) {
    if (!button.Button) return this;
    button.Button->GetEntity().SetActive(true);
    if (button.Text) button.Text->Text.assign(text);
    // With an empty action the button still shows, and pressing it only closes the box.
    if (action) button.Button->OnClick.Subscribe(std::move(action));
    // Usable once the popup has faded in.
    button.Button->Interactable = false;
    return this;
}

bool Popup::Shown(const NamedButton& button) {
    return button.Button && button.Button->GetEntity().ActiveSelf() && button.Button->Enabled();
}

void Popup::OnPopupReady() {
    ready = true;
    for (NamedButton* b : {&Positive, &Negative}) {
        if (!Shown(*b)) continue;
        // After the caller's action: the box goes once the action has run.
        b->Button->OnClick.Subscribe([this] { OnPopupDone(); });
        b->Button->Interactable = true;
    }
}

void Popup::OnPopupDone() {
    // Both buttons go dead at the first press, so neither action can run while the box fades out.
    for (NamedButton* b : {&Positive, &Negative})
        if (b->Button) b->Button->Interactable = false;
    fadeOut->For(FadeDuration);
    closing->Start(*this);
}

void Popup::Hide(NamedButton& button) {
    if (!button.Button) return;
    button.Button->OnClick.Clear();
    button.Button->GetEntity().SetActive(false);
}

void Popup::Awake() {
    // The 0 durations are placeholders: Open and OnPopupDone set the real one with For before
    // starting the chain.
    fadeIn = Zindles::Fade::To(1, 0)->From(0)->Realtime(true)->Using<engine::PanelGroup>();
    fadeOut = Zindles::Fade::To(0, 0)->Realtime(true)->Using<engine::PanelGroup>();
    opening = Zindles::Chain::Sequence({fadeIn, [this] { OnPopupReady(); }});
    closing = Zindles::Chain::Sequence({fadeOut, [this] { Disable(); }});
}

void Popup::OnDisable() {
    // A pooled popup never keeps an old caller's action.
    Hide(Positive);
    Hide(Negative);
    ready = false;
}
