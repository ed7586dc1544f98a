// A sound-definition file (assets/audio/*.json), fed anything. What the game relies on: a file
// either reads, builds into a bank whose every event plays a sound it holds, and synthesises to
// finite samples within [-1, 1], or is refused with a line naming the file; nothing throws.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/audio/SoundFile.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzCheck.h"

namespace {

// Low enough that a minute of sound takes little time, high enough to run every voice's code.
constexpr int SampleRate = 800;

void CheckBank(const engine::SoundBank& bank, const engine::SoundFile& file) {
    for (const engine::SoundDef& sound : file.Sounds) {
        const engine::SoundBank::Event* event = bank.FindEvent(sound.Name);
        fuzz::Require(event != nullptr, "every sound can be posted as an event of its name");
    }
    for (const auto& event : file.Events) {
        const engine::SoundBank::Event* built = bank.FindEvent(event.Name);
        fuzz::Require(built != nullptr, "every event of the file is in the bank");
        for (const std::size_t clip : built->Clips)
            fuzz::Require(clip < bank.Clips().size(), "an event plays a clip the bank holds");
    }
    for (const auto& clip : bank.Clips()) {
        for (const float sample : clip.Samples)
            fuzz::Require(std::isfinite(sample) && sample >= -1 && sample <= 1,
                          "a synthesised sample is finite and within [-1, 1]");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::SoundFile file;
    std::string error;
    if (!file.Parse(text, "fuzz.json", error)) {
        fuzz::Require(error.starts_with("fuzz.json"), "a refused file is named in the message");
        return 0;
    }
    engine::SoundBank bank;
    std::string buildError;
    const engine::SoundFile kept = file;
    if (!bank.Build({file}, buildError)) {
        fuzz::Require(!buildError.empty(), "a refused bank says why");
        fuzz::Require(bank.Empty(), "a refused bank is left as it was");
        return 0;
    }
    bank.Render(SampleRate);
    CheckBank(bank, kept);
    return 0;
}
