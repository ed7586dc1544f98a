/*
 * Holds two process-wide flags; reading one never changes it, so a quit request stands until
 * ClearQuit, and repeated requests count as one.
 */
#include "engine/platform/Application.h"

namespace engine {
namespace {
bool quitRequested = false;
bool fullscreenWanted = false;
}  // namespace

void Application::Quit() {
    quitRequested = true;
}
bool Application::QuitRequested() {
    return quitRequested;
}
void Application::ClearQuit() {
    quitRequested = false;
}

void Application::SetFullscreen(bool on) {
    fullscreenWanted = on;
}
bool Application::Fullscreen() {
    return fullscreenWanted;
}

}  // namespace engine
