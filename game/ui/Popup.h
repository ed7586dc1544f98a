#pragma once
// Popup: a modal box with a prompt and up to two labelled buttons. It fades in on real time
// (so it works while the game stands still); its buttons become usable once it is in, and a
// press on either runs the caller's action and fades the box out, back to the pool.
//
//   Popup::Create("Kill 3 enemies", 0.3f)->OnPositive("Ready", [] { StartGame(); });
//
// The caller adds its buttons in the frame it creates the popup; only the buttons given an
// action are shown.
#include <functional>
#include <memory>
#include <string_view>

#include "game/persistence/BaseResourceCache.h"

namespace engine {
class Button;
class UiText;
}  // namespace engine
namespace Zindles {
class Fade;
class Macro;
}  // namespace Zindles

class Popup : public BaseResourceCache<Popup> {
public:
    static constexpr const char* TypeName = "Popup";
    using Action = std::function<void()>;

    /// One of the popup's buttons and its label (both on the popup's own tree).
    struct NamedButton {
        engine::Button* Button = nullptr;
        engine::UiText* Text = nullptr;
    };

    Popup();
    ~Popup() override;

    /// Seconds of real time the popup fades in and out; set by Create.
    float FadeDuration = 0;
    engine::UiText* Prompt = nullptr;
    NamedButton Positive;
    NamedButton Negative;

    /// A popup showing `prompt`, fading in over `fadeDuration` seconds of real time, with no
    /// button yet (null without the pool or the template).
    static Popup* Create(std::string_view prompt, float fadeDuration);
    /// Shows the positive button labelled `text`, running `action` when pressed.
    Popup* OnPositive(std::string_view text, Action action);
    Popup* OnNegative(std::string_view text, Action action);

    /// The fade-in has ended and the shown buttons can be pressed.
    bool Ready() const { return ready; }

    void Awake() override;
    void OnDisable() override;

private:
    Popup* SetupButton(NamedButton& button, std::string_view text, Action action);
    void OnPopupReady();
    void OnPopupDone();
    void Open(std::string_view prompt, float fadeDuration);
    static void Hide(NamedButton& button);
    static bool Shown(const NamedButton& button);

    bool ready = false;
    std::shared_ptr<Zindles::Fade> fadeIn;
    std::shared_ptr<Zindles::Fade> fadeOut;
    std::shared_ptr<Zindles::Macro> opening;
    std::shared_ptr<Zindles::Macro> closing;
};
