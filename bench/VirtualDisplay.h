#pragma once
// A display for the benchmarks that draw in a real window: the one in $DISPLAY when there is
// one, else an Xvfb server of our own, started on first use and stopped when the program ends.
// While a windowed run is on, SDL is pointed at X11 instead of the headless runs' dummy driver.
#include <string>

namespace bench {

class VirtualDisplay {
public:
    /// The display's name (":93"), starting Xvfb when needed; empty with `problem` set when
    /// there is no display and no Xvfb to start.
    static std::string Name(std::string& problem);
};

/// For its lifetime: SDL opens windows on the display without waiting for the screen's refresh
/// (and, with `renderDriver`, draws with that SDL renderer); the headless settings come back
/// afterwards.
class WindowedRun {
public:
    WindowedRun(const std::string& display, const char* renderDriver);
    ~WindowedRun();
    WindowedRun(const WindowedRun&) = delete;
    WindowedRun& operator=(const WindowedRun&) = delete;

private:
    std::string video, render, vsync;
    bool hadVideo = false, hadRender = false, hadVsync = false;
};

}  // namespace bench
