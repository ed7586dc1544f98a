#pragma once
// ModalFade: how a screen laid over the menus (the leaderboard, the settings) comes and goes.
// It fades on real time, so it works while the game stands still, and it shields what lies
// behind it from its very first frame: a panel at alpha 0 lets touches through, and a quick tap
// would press a button there.
#include <functional>

namespace engine {
class Component;
class PanelGroup;
}  // namespace engine

class ModalFade {
public:
    static constexpr float Seconds = 0.25f;
    /// Enough for the panel to take touches, too little to see.
    static constexpr float ShieldingAlpha = 0.01f;

    ModalFade() = delete;

    /// Makes the panel take touches at once and fades it in, as a routine of `host`.
    static void In(engine::Component& host, engine::PanelGroup* panel);
    /// Lets touches through at once, fades the panel out and then calls `hidden`.
    static void Out(engine::Component& host, engine::PanelGroup* panel, std::function<void()> hidden);
};
