#pragma once
// FallenMark: a red glow that rises behind the hero where it falls, pulsing until the hero is
// brought back to wait for the next run: a dark body on dark ground would otherwise pass for a
// shadow.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

class FallenMark : public engine::Component {
public:
    // settings
    /// The glow, a child of this entity; hidden until the hero falls.
    engine::Handle<engine::Entity> Glow;
    /// Where the glow stands above the hero's feet.
    float Height = 0.6f;

    bool Showing() const;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Show(bool show);

    std::vector<engine::Subscription> subscriptions;
};
