/*
 * Holds one process-wide size and density in plain variables with no lock. The setters drop values
 * they cannot use, so readers may divide by the height at any time.
 */
#include "engine/platform/Screen.h"

#include <cmath>

namespace engine {
namespace {
int width = Screen::DefaultWidth;
int height = Screen::DefaultHeight;
float dpi = Screen::DefaultDpi;
}  // namespace

int Screen::Width() {
    return width;
}
int Screen::Height() {
    return height;
}
float Screen::Dpi() {
    return dpi;
}

void Screen::SetSize(int newWidth, int newHeight) {
    // One bad side rejects the pair: 0 x 900 leaves both old values standing.
    if (newWidth <= 0 || newHeight <= 0) return;
    width = newWidth;
    height = newHeight;
}

void Screen::SetDpi(float newDpi) {
    if (std::isfinite(newDpi) && newDpi > 0.0f) dpi = newDpi;
}

void Screen::Reset() {
    width = DefaultWidth;
    height = DefaultHeight;
    dpi = DefaultDpi;
}

}  // namespace engine
