#pragma once
// ZindleScale: an authored step that scales its entity to a local scale.
#include "engine/core/Math.h"
#include "game/authoring/ZindleAction.h"

namespace Zindles::Assets {

class ZindleScale : public ZindleAction {
public:
    /// The local scale to reach.
    engine::Vec3 Target{0, 0, 0};

    bool PlayedByStarter() const override { return !Realtime; }
    engine::Vec3 PlayFrom() const override;
    void PlayAt(engine::Vec3 from, float progress) override;

protected:
    std::shared_ptr<Zindles::Macro> BuildMacro() override;
};

}  // namespace Zindles::Assets
