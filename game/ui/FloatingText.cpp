/*
 * Takes a text from the pool, plays a fade and a rise on it together, then disables it. Awake()
 * builds the animation and Create() fills in the text and duration before starting it.
 */
#include "game/ui/FloatingText.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/PanelGroup.h"
#include "engine/ui/UiText.h"
#include "game/anim/Chain.h"
#include "game/anim/Fade.h"
#include "game/anim/Move.h"

FloatingText::FloatingText() = default;
FloatingText::~FloatingText() = default;

FloatingText* FloatingText::Create(engine::Vec3 position, std::string_view str, float duration) {
    if (!Cacher::Inst) {
        engine::Log::Error("FloatingText: no pool to take a text from");
        return nullptr;
    }
    auto* text = Cacher::Inst->Reuse<FloatingText>(GetTemplate(), position, 0, nullptr);
    if (!text) return nullptr;
    text->GetEntity().SetPosition(position);
    if (text->Text) text->Text->Text.assign(str);
    text->Duration = duration;
    text->Execute();
    return text;
}

void FloatingText::Awake() {
    if (!Text) Text = GetEntity().GetComponentInChildren<engine::UiText>(true);
    // The zero lengths are placeholders that Execute() replaces before each start. From(1) makes a
    // reused text opaque again after its last fade to 0.
    fade = Zindles::Fade::To(0, 0)->From(1)->Using<engine::PanelGroup>();
    rise = Zindles::Move::By(Rise, 0);
    // Disable() waits for the spawned pair to end, so the text is not given back halfway.
    sequence =
        Zindles::Chain::Sequence({Zindles::Chain::Spawn({fade, rise}), [this] { Disable(); }});
}

void FloatingText::Execute() {
    fade->For(Duration);
    rise->For(Duration);
    sequence->Start(*this);
}
