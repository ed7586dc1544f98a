#pragma once
// LightMarker: the slowly turning glow behind a collectible (a caged firefly, a powerup). When
// what it marks is taken it flares: it spins four times faster, swells to three times its size
// and fades out, then stands still. It starts afresh each time its entity is switched on, so
// it works on pooled entities.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class RendererComponent;
}
namespace Zindles {
class Fade;
class Macro;
}  // namespace Zindles
class AimedScale;

class LightMarker : public engine::Component {
public:
    /// The flare spins this many times faster and swells to this many times its size.
    static constexpr float FlareSpin = 4;
    static constexpr float FlareGrowth = 3;

    LightMarker();
    ~LightMarker() override;

    /// The local scale restored when the marker is switched off.
    engine::Vec3 StartingScale{1, 1, 1};
    /// Turning speed while idle.
    int DegreesPerSecond = 90;
    /// Turns by real time instead of game time.
    bool Realtime = false;

    /// Starts the flare over `duration` seconds; a second call does nothing.
    void Activate(float duration);

    bool Activated() const { return activated; }
    /// The flare has played out: the marker no longer turns.
    bool Done() const { return done; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    engine::RendererComponent* renderer = nullptr;
    bool activated = false;
    bool done = false;

    // the flare's steps, built once and re-aimed for every use
    std::shared_ptr<AimedScale> swell;
    std::shared_ptr<Zindles::Fade> fade;
    std::shared_ptr<Zindles::Macro> flare;
};
