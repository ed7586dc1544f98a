#pragma once
// PipRow: a row of small pictures, one per thing the hero has (a firefly, a dash). Those it has
// glow; those it had this run stay as dim sockets; the one just lost flashes red and shrinks
// into its socket, so a loss reads at a glance. The flash runs on real time: it plays through
// slow motion and a pause at the same pace.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class UiImage;
}

class PipRow : public engine::Component {
public:
    static constexpr int MaxPips = 10;
    /// Seconds of real time a lost pip flashes.
    static constexpr float LostSeconds = 0.9f;

    // settings
    /// The row's pictures, left to right; at most MaxPips are used.
    std::vector<engine::Handle<engine::UiImage>> Pips;
    engine::Color LitColor{1, 1, 1, 1};
    engine::Color SocketColor{1, 1, 1, 0.22f};
    engine::Color LostColor{1, 0.2f, 0.15f, 1};
    /// How much larger a lost pip starts its flash.
    float LostGrowth = 1.2f;

    /// Shows `lit` glowing pips out of `shown`; every pip that went out since the last call
    /// flashes.
    void Show(int lit, int shown);
    int Lit() const { return lit; }
    int Shown() const { return shown; }
    /// Whether pip `i` is flashing its loss.
    bool Flashing(int i) const { return i >= 0 && i < MaxPips && flashLeft[i] > 0; }
    /// Ends every flash and shows nothing lost (a new run).
    void Settle();

    void Update() override;

private:
    void Paint(int i);

    int lit = 0;
    int shown = 0;
    std::array<float, MaxPips> flashLeft{};
};
