#pragma once
// InterleavedPair: times the game's frame and its bare baseline one right after the other, the
// order swapped from pair to pair, so neither side always runs on a warm cache or a cold one.
#include <chrono>

namespace bench {

struct PairSeconds {
    double Game = 0;
    double Bare = 0;
};

/// Runs `game` and `bare` in the order `gameFirst` says and gives each one's wall time.
template <class Game, class Bare>
PairSeconds TimeInterleaved(bool gameFirst, Game&& game, Bare&& bare) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point t0 = Clock::now();
    if (gameFirst)
        game();
    else
        bare();
    const Clock::time_point t1 = Clock::now();
    if (gameFirst)
        bare();
    else
        game();
    const Clock::time_point t2 = Clock::now();
    const double first = std::chrono::duration<double>(t1 - t0).count();
    const double second = std::chrono::duration<double>(t2 - t1).count();
    return gameFirst ? PairSeconds{first, second} : PairSeconds{second, first};
}

}  // namespace bench
