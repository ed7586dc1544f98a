#pragma once
// FontLocator: finds the game's face (DejaVu Sans Bold) on this machine: fontconfig first, then
// the usual install folders, so no single hard-coded path decides whether text shows.
#include <string>

namespace engine {

class FontLocator {
public:
    /// The font file's path, or empty when none is installed. Looked up once per run.
    static const std::string& BoldSans();
};

}  // namespace engine
