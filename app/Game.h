#pragma once
// The velmora program: parse the command line, build the scene, run the frames.

namespace velmora {

/// Runs the game as the command line asks; returns the process exit status.
int RunGame(int argc, char** argv);

}  // namespace velmora
