#pragma once
// KunaiCounter: the heads-up count of kunai left, beside the icon of what the hero throws now.
// Hidden outside plays; shown from a play's start to its end.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class UiImage;
class UiText;
}  // namespace engine

class KunaiCounter : public engine::Component {
public:
    /// Parts on the counter's own tree.
    engine::UiImage* Logo = nullptr;
    engine::UiText* Count = nullptr;

    /// Shows the current projectile's icon and the kunai left.
    void Refresh();

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<engine::Subscription> subscriptions;
};
