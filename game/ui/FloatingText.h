#pragma once
// FloatingText: a short text at a world point (a combo count over a kill) that drifts up and
// fades out by itself, then goes back to the pool.
//
//   FloatingText::Create(healthBar.Position(), "x2", 2);
#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "game/persistence/BaseResourceCache.h"

namespace engine {
class UiText;
}
namespace Zindles {
class Fade;
class Macro;
class Move;
}  // namespace Zindles

class FloatingText : public BaseResourceCache<FloatingText> {
public:
    static constexpr const char* TypeName = "FloatingText";
    /// How far the text rises (local units) over its life.
    static constexpr engine::Vec3 Rise{0, 15, 0};

    FloatingText();
    ~FloatingText() override;

    /// The text shown (on the element's own tree).
    engine::UiText* Text = nullptr;
    /// Seconds of game time the text rises and fades.
    float Duration = 0;

    /// A text at the world position, rising and fading for `duration` seconds (null without
    /// the pool or the template).
    static FloatingText* Create(engine::Vec3 position, std::string_view str, float duration);

    void Awake() override;

private:
    void Execute();

    std::shared_ptr<Zindles::Fade> fade;
    std::shared_ptr<Zindles::Move> rise;
    std::shared_ptr<Zindles::Macro> sequence;
};
