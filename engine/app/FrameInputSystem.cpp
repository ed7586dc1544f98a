/*
 * Empties the audio bus's posted list before polling the new frame's input.
 */
#include "engine/app/FrameInputSystem.h"

#include "engine/audio/AudioBus.h"

namespace engine {

void FrameInputSystem::PollInput(Scene& scene) {
    AudioBus::BeginFrame();
    InputSystem::PollInput(scene);
}

}  // namespace engine
