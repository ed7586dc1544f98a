#pragma once
// GPGSIds: the games service's identifiers for this game, as the service issued them.

struct GPGSIds {
    /// The endless mode's leaderboard.
    static constexpr const char* leaderboard_infinity_runners = "leaderboard_infinity_runners";
};
