#include "engine/platform/Application.h"

namespace engine {
namespace {
bool quitRequested = false;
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

}  // namespace engine
