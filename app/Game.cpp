#include "app/Game.h"

#include <cstdio>

namespace velmora {

int RunGame(int argc, char** argv) {
    std::fprintf(stderr, "velmora: not playable yet\n");
    return 0;
}

}  // namespace velmora
