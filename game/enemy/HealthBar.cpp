#include "game/enemy/HealthBar.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/render/RendererComponent.h"

void HealthBar::Awake() {
    fill = GetEntity().GetComponent<engine::RendererComponent>();
}

void HealthBar::Setup(int health) {
    Health = InitialHealth = health;
    UpdateBar();
}

void HealthBar::Reduce(int amount) {
    Health = std::max(0, Health - std::max(0, amount));
    UpdateBar();
}

float HealthBar::Progress() const {
    return GetEntity().LocalScale().x;
}

void HealthBar::UpdateBar() {
    // A bar set up with no health at all is simply empty, not a division by zero.
    const float share =
        InitialHealth > 0 ? static_cast<float>(Health) / static_cast<float>(InitialHealth) : 0.0f;
    GetEntity().SetLocalScale({std::clamp(share, 0.0f, 1.0f), 1, 1});
    const bool shown = HasHealthLeft();
    if (!fill)
        fill = GetEntity().GetComponent<engine::RendererComponent>();  // set up before waking
    if (fill) fill->Visible = shown;
    if (Frame) Frame->Visible = shown;
}
