#pragma once
// Marker: a label placed at a point of the world, for marking points while tuning the course.
// Nothing in play makes one.
#include <string>

#include "engine/core/Math.h"
#include "game/persistence/BaseResource.h"

namespace engine {
class UiText;
}

class Marker : public BaseResource<Marker> {
public:
    static constexpr const char* TypeName = "Marker";

    /// A new marker at `pos` showing `message`; null when the scene has no "Marker" template.
    static Marker* Create(engine::Vec2 pos, const std::string& message);

    engine::UiText* Text() const { return text; }

    void Awake() override;

private:
    engine::UiText* text = nullptr;  // the first text among its children
};
