#include "app/Game.h"

#include <cstdio>

#include "app/GameRunner.h"
#include "app/Options.h"

namespace velmora {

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
    GameRunner runner(options);
    // Everything that can be refused is checked before anything runs or is written.
    if (std::string err = runner.Prepare(); !err.empty()) {
        std::fprintf(stderr, "velmora: %s\n", err.c_str());
        return 2;
    }
    return runner.Run();
}

}  // namespace velmora
