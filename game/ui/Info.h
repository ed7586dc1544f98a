#pragma once
// Info: a notice with a prompt and no buttons (a tutorial lesson's instruction). It pops in,
// pulses gently until its caller dismisses it, then fades out and goes back to the pool. All
// of it runs on real time.
//
//   Info* hint = Info::Create("Hold to dash", 0.5f);   ...   hint->Dismiss();
#include <memory>
#include <string_view>

#include "game/persistence/BaseResourceCache.h"

namespace engine {
class UiText;
}
namespace Zindles {
class Fade;
class Macro;
class Scale;
}  // namespace Zindles

class Info : public BaseResourceCache<Info> {
public:
    static constexpr const char* TypeName = "Info";
    /// The pop starts at this size; the pulse breathes down to PulseScale and back.
    static constexpr float PopScale = 2;
    static constexpr float PulseScale = 0.95f;
    static constexpr float PulseSeconds = 1;

    Info();
    ~Info() override;

    /// Seconds of real time of the fade-in (the pop takes half of it); set by Create.
    float FadeDuration = 0;
    engine::UiText* Prompt = nullptr;

    /// A notice showing `prompt` (null without the pool or the template).
    static Info* Create(std::string_view prompt, float fadeDuration);
    /// Stops the pop and the pulse, fades the notice out and gives it back. A second call
    /// during the fade-out restarts it from the alpha it has reached.
    void Dismiss();

    void Awake() override;

private:
    void Open(std::string_view prompt, float fadeDuration);
    /// The notice's box: its first child, which the pop and the pulse scale.
    engine::Entity* Box() const;

    std::shared_ptr<Zindles::Scale> pop;
    std::shared_ptr<Zindles::Fade> fadeIn;
    std::shared_ptr<Zindles::Scale> breatheIn;
    std::shared_ptr<Zindles::Scale> breatheOut;
    std::shared_ptr<Zindles::Fade> fadeOut;
    std::shared_ptr<Zindles::Macro> showing;
    std::shared_ptr<Zindles::Macro> leaving;
};
