#pragma once
#include <cstddef>
// DamageSing: the slash mark drawn where a hit lands. It opens into a thin streak along the
// direction of the blow, then flattens away, and goes back to the pool.
#include <memory>

#include "engine/core/Math.h"
#include "game/persistence/BaseResourceCache.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine
namespace Zindles {
class Macro;
}  // namespace Zindles
class AimedScale;

class DamageSing : public BaseResourceCache<DamageSing> {
public:
    static constexpr const char* TypeName = "DamageSing";
    /// Every mark is magenta unless its caller says otherwise (the shadow clone's are purple).
    static constexpr engine::Color Magenta{1, 0, 1, 1};
    /// The streak opens to this fraction of its length in thickness.
    static constexpr float Thickness = 0.25f;
    /// The most marks on screen at once: past this a storm of needles draws no more, and the pool
    /// does not grow for it.
    static constexpr std::size_t MostAtOnce = 48;

    DamageSing();
    ~DamageSing() override;

    /// The mark's sprite (the entity's own when left empty).
    engine::SpriteRenderer* Sr = nullptr;

    /// A running magenta mark at `pos`, turned `angle` degrees, `size` long, gone after
    /// `duration` seconds (null without the pool or the template).
    static DamageSing* Create(engine::Vec2 pos, float angle, float size, float duration);
    DamageSing* SetColor(engine::Color color);

    void Awake() override;
    void OnDisable() override;

private:
    void Strike(engine::Vec2 pos, float angle, float size, float duration);

    std::shared_ptr<AimedScale> opening;
    std::shared_ptr<AimedScale> flattening;
    std::shared_ptr<Zindles::Macro> sequence;
};
