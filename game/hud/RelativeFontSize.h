#pragma once
// RelativeFontSize: a text sized by the screen's density, so it reads the same size on a dense
// phone as on a desktop screen.
#include "engine/core/Component.h"

namespace engine {
class UiText;
}

class RelativeFontSize : public engine::Component {
public:
    // settings
    float FontSize = 5;
    engine::UiText* Text = nullptr;

    /// The whole font size for a screen of `dpi` dots per inch.
    static float SizeFor(float fontSize, float dpi);

    void Start() override;
};
