#pragma once
// SkillNode: one skill of the tree in the skill menu, on an entity named after the skill's key
// ("Steal"). It colours itself by state (owned: white logo on a cyan frame; buyable: white on
// grey; locked: black on grey), shows its skill in the menu's information panel when selected,
// and buys it through the panel's button.
//
// The marker, the panel's picture and texts and the purchase button are shared by every node;
// each node holds handles to the same objects.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/skills/Skills.h"

namespace engine {
class Button;
class UiImage;
class UiRect;
class UiText;
}  // namespace engine

class SkillNode : public engine::Component {
public:
    /// The price in skill points.
    int Cost = 1;
    /// The node whose skill must be enabled first; set by the tree's layout.
    engine::Handle<SkillNode> Prerequisite;
    /// Found in the catalogue by the entity's name when the node is created; null for a name
    /// that is no skill (such a node stays switched off).
    Skills::Skill* Skill = nullptr;
    engine::Handle<engine::UiImage> Background;
    engine::Handle<engine::UiImage> Logo;
    // the shared selection marker and information panel
    engine::Handle<engine::UiRect> Marker;
    engine::Handle<engine::UiImage> Image;
    engine::Handle<engine::UiText> Description;
    engine::Handle<engine::UiText> Title;
    engine::Handle<engine::UiText> Price;
    engine::Handle<engine::Button> Button;
    engine::Handle<engine::UiText> ButtonText;

    static constexpr engine::Color OwnedFrame{0, 1, 1, 1};
    static constexpr engine::Color PlainFrame{0.5f, 0.5f, 0.5f, 1};
    static constexpr engine::Color LitLogo{1, 1, 1, 1};
    static constexpr engine::Color DarkLogo{0, 0, 0, 1};
    static constexpr engine::Color GreyText{0.5f, 0.5f, 0.5f, 1};

    /// Its prerequisite (if any) is enabled, it is not, and the points cover its cost.
    bool AvailableForPurchase() const;
    /// Selects the node: moves the marker onto it and shows its skill in the panel.
    void Activate(bool playSound);
    /// Recolours the node by its state.
    void Refresh();
    /// Buys the skill; bound to the panel's button while this node is selected.
    void Purchase();
    /// The node selected last, while it lives.
    static SkillNode* Selected() { return selected.Get(); }
    /// The key of its skill (the entity's name).
    const std::string& Key() const;

    void Awake() override;
    void Start() override;

private:
    void ShowPurchaseButton();

    engine::Subscription changes;
    static inline engine::Handle<SkillNode> selected;
};
