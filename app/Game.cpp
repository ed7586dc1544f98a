#include "app/Game.h"

#include <cstdio>
#include <memory>
#include <string>
#ifndef __EMSCRIPTEN__
#include <unistd.h>
#endif

#include "app/GameRunner.h"
#include "app/Options.h"

namespace velmora {

namespace {
/// This program, to prove endless scores in a process of its own; empty where there is none.
std::string ProvingProgram() {
#ifdef __EMSCRIPTEN__
    return {};
#else
    char path[4096];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return {};
    return std::string(path, static_cast<std::size_t>(n));
#endif
}
}  // namespace

int RunGame(int argc, char** argv) {
    Options options;
    if (std::string err = options.Parse(argc, argv); !err.empty()) {
        std::fprintf(stderr, "velmora: %s\n", err.c_str());
        return 2;
    }
    if (options.Help) {
        std::fputs(Options::Usage().c_str(), stdout);
        return 0;
    }
    // In the page the browser drives the frames after RunGame returns, so the runner outlives
    // this call: it is kept for the page's life.
    auto runner = std::make_unique<GameRunner>(options);
    runner->SetProvingProgram(ProvingProgram());
    // Everything that can be refused is checked before anything runs or is written.
    if (std::string err = runner->Prepare(); !err.empty()) {
        std::fprintf(stderr, "velmora: %s\n", err.c_str());
        return 2;
    }
    const int status = runner->Run();
#ifdef __EMSCRIPTEN__
    if (!options.Headless) runner.release();
#endif
    return status;
}

}  // namespace velmora
