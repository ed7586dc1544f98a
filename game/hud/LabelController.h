#pragma once
// LabelController: a label with a picture beside it (a kunai count, a goal line): finds the
// first text and the first image on its entity or below it, and sets them.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Sprite;
class UiImage;
class UiText;
}  // namespace engine

class LabelController : public engine::Component {
public:
    /// Sets the picture; nothing when the label has none.
    LabelController& SetLogo(const engine::Sprite* image);
    /// Sets the words; nothing when the label has no text.
    LabelController& SetText(const std::string& text);

    engine::UiText* Label() const { return label.Get(); }
    engine::UiImage* Logo() const { return logo.Get(); }

    void Awake() override;

private:
    engine::Handle<engine::UiText> label;
    engine::Handle<engine::UiImage> logo;
};
