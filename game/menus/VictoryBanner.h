#pragma once
// VictoryBanner: the banner on top of the victory screen, with the button that becomes usable
// once the tally has been shown. It opens out from flat and folds flat again.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class UiText;
}  // namespace engine

class VictoryBanner : public engine::Component {
public:
    static constexpr float UnfoldSeconds = 0.2f;

    /// Every one shows the banner's message (a text and its shadow).
    std::vector<engine::Handle<engine::UiText>> Texts;
    engine::Handle<engine::Button> Go;

    void SetText(std::string_view msg);
    void Expand();
    void Activate();
    void Dismiss();
    /// The message shown.
    std::string_view Text() const;

    void OnEnable() override;

private:
    void SetGoInteractable(bool interactable);
};
