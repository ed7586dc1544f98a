// A replay file, fed anything: the bytes are sealed with their checksum (so the fuzzer reaches
// past it into the header and the frames) and decoded as the game decodes a kept run. What the
// game relies on: nothing throws or reads past the end; a refusal always says why; a replay that
// is accepted walks through exactly the frames it says it has, and written again it reads back
// as the same replay.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayBytes.h"
#include "game/replay/ReplayFrame.h"

namespace {

std::string Sealed(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::uint64_t sum = ReplayBytes::Checksum(data, size);
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(sum >> (8 * i)));
    return bytes;
}

long FramesWalked(const Replay& replay) {
    ReplayBytes::Reader in(replay.Frames.data(), replay.Frames.size());
    ReplayFrame frame;
    std::vector<engine::InputEvent> events;
    long walked = 0;
    while (walked <= replay.FrameCount && ReplayFrame::Read(in, frame, events)) ++walked;
    fuzz::Require(in.AtEnd(), "an accepted replay's frames end where its last frame ends");
    return walked;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const std::string& bytes :
         {Sealed(data, size), std::string(reinterpret_cast<const char*>(data), size)}) {
        std::string error;
        const std::optional<Replay> replay = Replay::Decode(bytes, error);
        if (!replay) {
            fuzz::Require(!error.empty(), "a refused replay says why");
            continue;
        }
        fuzz::Require(FramesWalked(*replay) == replay->FrameCount,
                      "an accepted replay holds exactly the frames it counts");
        fuzz::Require(replay->ScoreFrame <= replay->FrameCount,
                      "its score comes within its frames");
        fuzz::Require(replay->PlayFrame <= replay->ScoreFrame, "its play begins before its score");
        const std::string again = replay->Encode();
        std::string why;
        const std::optional<Replay> back = Replay::Decode(again, why);
        fuzz::Require(back.has_value(), "a replay written again reads back");
        fuzz::Require(back && back->Encode() == again, "and reads back as the same replay");
    }
    return 0;
}
