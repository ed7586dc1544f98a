#include "engine/app/FrameInputSystem.h"

#include "engine/audio/AudioBus.h"
#include "engine/input/Input.h"

namespace engine {

void FrameInputSystem::PollInput(Scene&) {
    AudioBus::BeginFrame();
    Input::BeginFrame();
}

}  // namespace engine
