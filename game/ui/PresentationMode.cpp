#include "game/ui/PresentationMode.h"

#include "engine/core/SceneReset.h"

bool PresentationMode::Enabled = false;

namespace {
const engine::SceneReset enabledReset{[] { PresentationMode::Enabled = false; }};
}  // namespace
