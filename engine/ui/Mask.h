#pragma once
// Mask: clips everything under it to its own rectangle, for drawing and for touches (a
// skill node scrolled out of the viewport can be neither seen nor pressed). The mask's own
// graphic, if any, is drawn as usual. A disabled mask clips nothing.
#include "engine/core/Component.h"

namespace engine {

class Mask : public Component {};

}  // namespace engine
