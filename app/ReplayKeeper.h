#pragma once
// ReplayKeeper: puts an endless score on the leaderboard only once its replay has proved it.
// Each score's replay is written beside the board at once; a fresh copy of the game then plays
// it back headless, in a process of its own so the frame never waits for it, and the score goes
// on the board if the replay reaches the same score on the same frame, or is refused (logged)
// if not. One proof runs at a time, of the latest score waiting: its replay holds the run's
// earlier scores too, so one playing proves every score of the run that waited for it (when it
// fails, the scores before it are proved again on their own). The scores of one run are then kept
// with that one replay, each at its own frame. Where no second process can be started (the
// page), the score waits in a small list and is proved at the next launch, before the scene is
// built; where the game quit before a proof came, the next launch proves it as it plays.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/replay/Replay.h"

namespace velmora {

class ReplayKeeper {
public:
    /// Scores waiting for a proof from an earlier run.
    static constexpr const char* WaitingFile = "replays-waiting.json";
    /// What a proving run returns: the replay reached its score, did not, or could not be read.
    static constexpr int Reproduced = 0;
    static constexpr int NotReproduced = 4;

    /// An endless score a replayed run reported, and the frame it was reported in.
    using Report = Replay::Reported;
    /// Plays the replay file at `path` in a fresh scene: the scores it reported, or nothing when
    /// it could not be played.
    using Prover = std::function<std::optional<std::vector<Report>>(const std::string& path)>;

    ReplayKeeper() = default;
    ~ReplayKeeper();
    ReplayKeeper(const ReplayKeeper&) = delete;
    ReplayKeeper& operator=(const ReplayKeeper&) = delete;

    /// The program that proves a replay in a process of its own (this game's executable); empty
    /// when there is none, and scores wait for the next launch.
    std::string ProvingProgram;

    /// An endless score reported on `board`, with the replay of the run that made it; `run`
    /// tells the runs of one launch apart (a watched replay starts a new one).
    void Keep(const Replay& proof, const std::string& board, int run);
    /// Puts on the board, or refuses, the scores whose proofs have come. Call it between frames
    /// while the player's own data folder is in use.
    void Poll();
    /// Waits for every proof under way and settles it.
    void Finish();
    /// Scores still waiting for their proof.
    std::size_t Waiting() const { return claims.size(); }

    /// Takes the scores an earlier launch left waiting in the player's data folder into this
    /// launch's proofs, made in a process of its own while the game plays, so the launch never
    /// waits for them. False when no program can prove them here: ProveWaiting must.
    bool AdoptWaiting();

    /// Proves the scores an earlier run left waiting in the data folder, before anything of this
    /// run is built. `prove` plays a replay in a fresh scene. The scores of one run share its
    /// beginning, so its longest replay is played once and proves all of them.
    static void ProveWaiting(const std::string& dataDir, const Prover& prove);

private:
    struct Claim {
        std::string Replay;
        std::string Board;
        std::int64_t Score = 0;
        int Run = 0;
        long Frame = 0;
    };
    /// Refuses a score: said, and its replay removed.
    static void Refuse(const Claim& claim, int verdict);
    /// Settles the scores one proof stands for: `held`, the run's scores the proved replay of
    /// `longest` holds. Proved, they are all kept with that one replay, and so are the run's
    /// scores proved before it (`before`, the run's last proved replay, if any).
    static void SettleRun(const std::vector<Claim>& held, const Claim& longest, int verdict,
                          const Claim* before);
    static std::string FileName(const Replay& proof);
    /// Starts the proof of the latest claim, if none is under way and a program can prove it.
    void ProveLatest();
    /// The proof has come: every claim of its run up to its frame is settled by it.
    void Settled(int verdict);
    void LeaveForNextLaunch();

    std::vector<Claim> claims;
    std::map<int, Claim> proved;  // each run's longest proved replay
    int regroups = 0;             // runs whose earlier scores are proved again apart
    long process = -1;  // the proving process, or -1
    Claim proving;      // the claim whose replay it plays
};

}  // namespace velmora
