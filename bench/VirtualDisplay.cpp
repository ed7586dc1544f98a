/*
 * Finds a display for windowed benchmarks and points SDL at it through environment variables. A
 * display already named in the environment is used as it is; otherwise one Xvfb child is started
 * on a free number and kept in a static object whose destructor stops it. Its name is then written
 * to DISPLAY, so later calls take the short way. A windowed run needs that name first, and puts
 * SDL's variables back when it ends. The environment is shared by the whole process, so windowed
 * runs should not overlap.
 */
#include "VirtualDisplay.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace bench {

namespace {

// With the count below, the numbers tried are 90 to 149.
constexpr int FirstDisplay = 90;
constexpr int Displays = 60;
// Applies to each number tried, not to the whole search.
constexpr auto StartLimit = std::chrono::seconds(10);

bool Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

std::string FindXvfb() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // For "a:b" the start goes 0, 2, 4 and stops there, past the size of 3.
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/Xvfb";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

/// Our own Xvfb, stopped (by its process id) when the program ends.
class OwnServer {
public:
    ~OwnServer() {
        // The guard matters: kill with -1 would signal every process this user may signal.
        if (pid <= 0) return;
        ::kill(pid, SIGTERM);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }

    std::string Start(std::string& problem) {
        // A server that is already running is reused.
        if (!name.empty()) return name;
        const std::string xvfb = FindXvfb();
        if (xvfb.empty()) {
            problem = "no display and no Xvfb (apt-get install xvfb) for the windowed benchmarks";
            return {};
        }
        for (int n = FirstDisplay; n < FirstDisplay + Displays; ++n) {
            const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
            const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
            // Either file marks the number as taken, even if its server has gone.
            if (Exists(socket) || Exists(lock)) continue;
            if (Launch(xvfb, n, socket)) return name = ":" + std::to_string(n);
        }
        problem = "Xvfb did not start on any display from :" + std::to_string(FirstDisplay);
        return {};
    }

private:
    // On success `pid` stays set for the destructor to stop; the socket's appearance is the sign
    // that the server is up.
    bool Launch(const std::string& xvfb, int number, const std::string& socket) {
        const std::string display = ":" + std::to_string(number);
        pid = ::fork();
        if (pid == 0) {
            ::execl(xvfb.c_str(), "Xvfb", display.c_str(), "-screen", "0", "1920x1080x24",
                    "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (pid < 0) return false;
        const auto limit = std::chrono::steady_clock::now() + StartLimit;
        while (std::chrono::steady_clock::now() < limit) {
            if (Exists(socket)) return true;
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) break;  // it gave up: try the next one
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        pid = -1;
        return false;
    }

    pid_t pid = -1;
    std::string name;
};

// `was` tells a variable that was unset from one that was set but empty.
void Restore(const char* variable, const std::string& value, bool was) {
    if (was)
        ::setenv(variable, value.c_str(), 1);
    else
        ::unsetenv(variable);
}

}  // namespace

std::string VirtualDisplay::Name(std::string& problem) {
    if (const char* display = std::getenv("DISPLAY"); display && *display) return display;
    static OwnServer server;
    const std::string name = server.Start(problem);
    if (!name.empty()) ::setenv("DISPLAY", name.c_str(), 1);
    return name;
}

WindowedRun::WindowedRun(const std::string& display, const char* renderDriver) {
    // getenv's pointers may go stale once setenv runs, so the values are copied into members
    // before the first change.
    const char* oldVideo = std::getenv("SDL_VIDEODRIVER");
    const char* oldRender = std::getenv("SDL_RENDER_DRIVER");
    const char* oldVsync = std::getenv("SDL_RENDER_VSYNC");
    hadVsync = oldVsync != nullptr;
    vsync = oldVsync ? oldVsync : "";
    hadVideo = oldVideo != nullptr;
    hadRender = oldRender != nullptr;
    video = oldVideo ? oldVideo : "";
    render = oldRender ? oldRender : "";
    ::setenv("DISPLAY", display.c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);
    // Waiting for the screen's refresh is not work: without it the wall clock shows the frame's.
    ::setenv("SDL_RENDER_VSYNC", "0", 1);
    // Null leaves the choice of renderer to SDL, even if the environment named one.
    if (renderDriver)
        ::setenv("SDL_RENDER_DRIVER", renderDriver, 1);
    else
        ::unsetenv("SDL_RENDER_DRIVER");
}

WindowedRun::~WindowedRun() {
    Restore("SDL_VIDEODRIVER", video, hadVideo);
    Restore("SDL_RENDER_DRIVER", render, hadRender);
    Restore("SDL_RENDER_VSYNC", vsync, hadVsync);
}

}  // namespace bench
