/*
 * Starts the game and returns RunGame's result as exit code.
 */
#include "app/Game.h"

int main(int argc, char** argv) { return velmora::RunGame(argc, argv); }
