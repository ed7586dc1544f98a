#pragma once
// EventSignal: the full-screen overlay that signals the hero's moments at a glance: the screen's
// edges flash red and fade when it is hit or falls, and speed lines streak across while its
// air-dash energy shows. The fades run on real time, so they keep their pace in slow motion and
// under a pause.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/MonoSingleton.h"

namespace engine {
class UiImage;
}
namespace Zindles {
class Fade;
class Sequence;
}  // namespace Zindles

class EventSignal : public MonoSingleton<EventSignal> {
public:
    // settings (both inactive in the scene at start)
    engine::Handle<engine::UiImage> BlurredEdges;
    engine::Handle<engine::UiImage> DashLines;

    static constexpr engine::Color Red{1, 0, 0, 1};
    // how strongly and how long the edges flash
    static constexpr float HitAlpha = 0.4f;
    static constexpr float HitSeconds = 1;
    static constexpr float DeathAlpha = 0.7f;
    static constexpr float DeathSeconds = 2;

    /// Flashes the edges in `color` at alpha `from` and fades them out over `duration` seconds
    /// of real time; a fade still running is cut off.
    void HandleFade(engine::Color color, float from, float duration);
    /// Shows or hides the speed lines.
    void HandleLines(bool enable);

    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Zindles::Fade> fade;
    std::shared_ptr<Zindles::Sequence> flash;  // the fade, then the edges put away
    std::vector<engine::Subscription> subscriptions;
};
