#include "game/skills/SkillNode.h"

#include <cctype>

#include "engine/audio/AudioBus.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace {

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

const std::string& SkillNode::Key() const { return GetEntity().Name(); }

void SkillNode::Awake() {
    Skill = Skills::Find(Key());
    if (!Skill) {
        // The catalogue check reports such a node; in play it simply takes no part.
        engine::Log::Error("Skill ", Key(), " is NOT registered");
        SetEnabled(false);
    }
}

void SkillNode::Start() {
    if (Skills::Inst) changes = Skills::Inst->OnChange.SubscribeScoped([this] { Refresh(); });
    // Once everything around it has started (the points loaded, the --skills choice applied).
    Schedule([this] { Refresh(); }, 0.25f);
}

bool SkillNode::AvailableForPurchase() const {
    if (!Skill || !Skills::Inst) return false;
    const SkillNode* before = Prerequisite.Get();
    const bool prerequisiteMet = !before || (before->Skill && before->Skill->Enabled());
    return prerequisiteMet && !Skill->Enabled() && Skills::Inst->Points() >= Cost;
}

void SkillNode::Refresh() {
    if (!Skill) return;
    const bool owned = Skill->Enabled();
    if (Logo) Logo->Color = owned || AvailableForPurchase() ? LitLogo : DarkLogo;
    if (Background) Background->Color = owned ? OwnedFrame : PlainFrame;
}

void SkillNode::Activate(bool playSound) {
    if (!Skill) return;
    if (playSound) engine::AudioBus::Post("ui_skillmenu_selection", EntityPtr());
    selected = this;
    if (engine::UiRect* marker = Marker.Get()) {
        marker->GetEntity().SetParent(EntityPtr(), false);
        marker->SetAnchoredPosition({0, 0});
    }
    if (Image && Logo) Image->Sprite = Logo->Sprite;
    if (Description) Description->Text = Skill->Description;
    if (Title) Title->Text = Upper(Skill->Title);
    if (Price) Price->Text = "Cost: " + std::to_string(Cost) + " Pts";
    ShowPurchaseButton();
}

void SkillNode::ShowPurchaseButton() {
    engine::Button* button = Button.Get();
    if (!button) return;
    // The button is shared: only the node on show may answer it.
    button->OnClick.Clear();
    if (Skill->Enabled()) {
        button->GetEntity().SetActive(false);
        return;
    }
    button->GetEntity().SetActive(true);
    button->Interactable = AvailableForPurchase();
    if (ButtonText) ButtonText->Color = button->Interactable ? LitLogo : GreyText;
    if (button->Interactable) {
        engine::Handle<SkillNode> self = this;
        button->OnClick += [self] {
            if (SkillNode* node = self.Get()) node->Purchase();
        };
    }
}

void SkillNode::Purchase() {
    // A second press that got in before the button greyed out must not pay twice.
    if (!Skill || Skill->Bought()) return;
    // The flag goes up first so that everything refreshed by the purchase sees the skill owned.
    Skill->SetBought(true);
    if (Skills::Inst && Skills::Inst->BuySkill(Key(), Cost)) {
        engine::AudioBus::Post("ui_skillmenu_activate", EntityPtr());
        if (Button) Button->Interactable = false;
        Refresh();
        return;
    }
    Skill->SetBought(false);
    engine::Log::Error("Can't spend what you don't have...");
}
