/*
 * Draws each pip from three things: the lit count, the shown count and its remaining flash time.
 * Show updates the counts and starts flashes, Update runs the flashes down, and Paint turns the
 * state into colour, size and visibility. To change the counts without a flash, call Show and then
 * Settle.
 */
#include "game/hud/PipRow.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/ui/UiImage.h"

namespace {
engine::Color Blend(engine::Color a, engine::Color b, float t) {
    return {engine::Lerp(a.r, b.r, t), engine::Lerp(a.g, b.g, t), engine::Lerp(a.b, b.b, t),
            engine::Lerp(a.a, b.a, t)};
}
}  // namespace

void PipRow::Show(int newLit, int newShown) {
    const int count = std::min<int>(MaxPips, static_cast<int>(Pips.size()));
    newLit = std::clamp(newLit, 0, count);
    newShown = std::clamp(std::max(newShown, newLit), 0, count);
    // Needs the old lit count, so it runs before lit is overwritten: going from 5 to 3 starts
    // flashes on pips 3 and 4.
    for (int i = newLit; i < lit && i < count; ++i) flashLeft[i] = LostSeconds;
    for (int i = 0; i < newLit; ++i) flashLeft[i] = 0;  // a pip lit again glows at once
    lit = newLit;
    shown = newShown;
    for (int i = 0; i < count; ++i) Paint(i);
}

void PipRow::Settle() {
    flashLeft.fill(0);
    const int count = std::min<int>(MaxPips, static_cast<int>(Pips.size()));
    for (int i = 0; i < count; ++i) Paint(i);
}

void PipRow::Update() {
    const float dt = engine::Time::UnscaledDelta();
    const int count = std::min<int>(MaxPips, static_cast<int>(Pips.size()));
    for (int i = 0; i < count; ++i) {
        if (flashLeft[i] <= 0) continue;
        // Stopping at exactly 0 gives the pip one last paint as a plain socket, or hides it if it
        // lies beyond the shown count.
        flashLeft[i] = std::max(0.0f, flashLeft[i] - dt);
        Paint(i);
    }
}

// The index must be below both MaxPips and the size of Pips; callers clamp their loops to that.
void PipRow::Paint(int i) {
    engine::UiImage* pip = Pips[static_cast<std::size_t>(i)].Get();
    if (!pip) return;
    engine::Entity& e = pip->GetEntity();
    const bool flashing = flashLeft[i] > 0;
    e.SetActive(i < shown || flashing);
    float size = 1;
    if (i < lit) {
        pip->Color = LitColor;
    } else if (flashing) {
        // From a large red flare down into the dim socket.
        const float left = flashLeft[i] / LostSeconds;
        pip->Color = Blend(SocketColor, LostColor, left);
        // With half the flash left and a growth of 1.2, the pip is drawn at 1.6 times its size.
        size = 1 + LostGrowth * left;
    } else {
        pip->Color = SocketColor;
    }
    e.SetLocalScale({size, size, 1});
}
