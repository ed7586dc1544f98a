/*
 * Plays sounds through a real SDL_mixer device that writes to a file, so the tests judge the bytes
 * the device received. Callbacks add to the counters in a MixWatch under its mutex, and the test
 * thread sleeps on the same condition variable until enough sound has finished or been mixed. The
 * recording is read after the device has closed, so a test asks for it last and leaves the mixer
 * alone afterwards. Where the disk driver cannot be opened, the tests are skipped.
 */
#include "engine/audio/MixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>

#include "AudioTestFiles.h"
#include "engine/audio/AudioBus.h"

namespace engine {
namespace {

/// What the audio thread reports back: channels that finished, bytes mixed.
struct MixWatch {
    // Guards both counters, which the callbacks change while a test may be reading them.
    std::mutex lock;
    std::condition_variable changed;
    int finished = 0;
    // Counts from the opening of the device, so a test that cares about a later moment notes the
    // value then and waits for growth from there.
    std::size_t mixed = 0;
};
// The channel callback receives just a channel number, so it finds the fixture's counters through
// this pointer. It has to be set before the callbacks are installed and stay set until the device
// is closed.
MixWatch* watch = nullptr;

void OnChannelFinished(int) {
    std::lock_guard<std::mutex> guard(watch->lock);
    ++watch->finished;
    watch->changed.notify_all();
}

void OnPostMix(void*, Uint8*, int bytes) {
    std::lock_guard<std::mutex> guard(watch->lock);
    watch->mixed += static_cast<std::size_t>(bytes);
    watch->changed.notify_all();
}

/// Plays through SDL's "disk" driver, which writes the mixed output to a file; the driver is
/// told to wait only 1 ms per buffer, so the file fills far faster than real time.
class MixerBackendTest : public AudioTestFiles {
protected:
    void SetUp() override {
        AudioTestFiles::SetUp();
        output = Folder() / "output.raw";
        // SDL reads these variables when it opens the audio device, so they have to be in place
        // before Open.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "1", 1);
        watch = &state;
        auto owned = std::make_unique<MixerBackend>();
        std::string error;
        // The skip leaves SetUp here with `mixer` still null and the bus without this backend;
        // TearDown runs all the same.
        if (!owned->Open(error)) GTEST_SKIP() << "no disk audio driver: " << error;
        mixer = owned.get();
        // Installed before the bus gets the backend, so a sound posted by a test cannot finish
        // uncounted.
        Mix_ChannelFinished(OnChannelFinished);
        Mix_SetPostMix(OnPostMix, nullptr);
        AudioBus::UseBackend(std::move(owned));
    }
    void TearDown() override {
        // The device has to close first, because the callbacks use `watch` while it runs. The
        // dummy driver is then chosen so that audio opened later in this process does not write to
        // the disk file.
        AudioBus::Shutdown();
        watch = nullptr;
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        AudioTestFiles::TearDown();
    }

    /// Waits for the audio thread; the limit is only there so a broken driver cannot hang CI.
    template <class Condition>
    bool WaitFor(Condition done) {
        std::unique_lock<std::mutex> guard(state.lock);
        // The wait releases the mutex so the callbacks can get in, and tests the condition again
        // after each wake-up. `done` runs with the mutex held and must not lock it again. The
        // result is false if the time runs out first.
        return state.changed.wait_for(guard, std::chrono::seconds(20), [&] { return done(state); });
    }

    /// Closes the device (so the file is complete) and reads back what was played.
    std::vector<unsigned char> Recorded() {
        Mix_SetPostMix(nullptr, nullptr);
        AudioBus::Shutdown();
        std::ifstream in(output, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static bool Silent(const std::vector<unsigned char>& bytes) {
        // A float of 0.0 is four zero bytes, so plain zeros pass and a single other byte fails. An
        // empty recording also counts as silent.
        return std::all_of(bytes.begin(), bytes.end(), [](unsigned char b) { return b == 0; });
    }

    std::filesystem::path output;
    MixWatch state;
    MixerBackend* mixer = nullptr;
};

TEST_F(MixerBackendTest, APostedSoundReachesTheDevice) {
    WriteSmallBank();
    std::string error;
    ASSERT_TRUE(AudioBus::LoadBank(Folder(), error)) << error;
    EXPECT_GT(mixer->SampleRate(), 0);
    AudioBus::Post("beep", nullptr);
    // Waiting for the end of the sound, not its start, means its samples have been through the
    // mixer before the device is closed.
    ASSERT_TRUE(WaitFor([](const MixWatch& w) { return w.finished >= 1; }));
    std::vector<unsigned char> bytes = Recorded();
    ASSERT_FALSE(bytes.empty());
    EXPECT_FALSE(Silent(bytes));
}

TEST_F(MixerBackendTest, AnUnknownNameLeavesTheOutputSilent) {
    WriteSmallBank();
    std::string error;
    ASSERT_TRUE(AudioBus::LoadBank(Folder(), error)) << error;
    ::testing::internal::CaptureStderr();
    AudioBus::Post("not_a_sound", nullptr);
    ::testing::internal::GetCapturedStderr();
    std::size_t start = 0;
    {
        // The device has been mixing since SetUp, so the count is read under the lock and used as
        // the starting point.
        std::lock_guard<std::mutex> guard(state.lock);
        start = state.mixed;
    }
    // half a second of output after the post is more than any sound would need to begin
    std::size_t halfSecond = static_cast<std::size_t>(mixer->SampleRate()) * 2 * 2 / 2;
    ASSERT_TRUE(WaitFor([&](const MixWatch& w) { return w.mixed >= start + halfSecond; }));
    std::vector<unsigned char> bytes = Recorded();
    ASSERT_GE(bytes.size(), halfSecond);
    EXPECT_TRUE(Silent(bytes));
}

TEST_F(MixerBackendTest, TheGameStateMusicLoopsOnTheDevice) {
    std::string error;
    ASSERT_TRUE(
        AudioBus::LoadBank(std::filesystem::path(VELMORA_SOURCE_DIR) / "assets" / "audio", error))
        << error;
    AudioBus::SetState("GameState", "Rest");
    std::size_t start = 0;
    {
        std::lock_guard<std::mutex> guard(state.lock);
        start = state.mixed;
    }
    std::size_t second = static_cast<std::size_t>(mixer->SampleRate()) * 2 * 2;
    ASSERT_TRUE(WaitFor([&](const MixWatch& w) { return w.mixed >= start + second; }));
    // Asked before Recorded, which closes the device and ends the music.
    EXPECT_EQ(Mix_Playing(MixerBackend::MusicChannel), 1);
    EXPECT_FALSE(Silent(Recorded()));
}

/// The device's output as the float samples the mixer opens it with.
std::vector<float> AsSamples(const std::vector<unsigned char>& bytes) {
    // The division rounds down, so an incomplete sample at the end is dropped: 10 bytes give 2
    // floats. Copying the bytes avoids reading them through a float pointer.
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

TEST_F(MixerBackendTest, APileOfLoudSoundsStaysUnderTheCeiling) {
    // The sustain level of 1.0 keeps the square wave at full height for nearly its whole length,
    // so the twelve copies posted back to back add up far beyond the ceiling.
    Write("loud.json", R"({"sounds": {"clang": {"voices": [
        {"wave": "square", "from": 220, "length": 0.3, "adsr": [0.001, 0.01, 1.0, 0.01]}]}}})");
    std::string error;
    ASSERT_TRUE(AudioBus::LoadBank(Folder(), error)) << error;
    for (int i = 0; i < 12; ++i) AudioBus::Post("clang", nullptr);
    ASSERT_TRUE(WaitFor([](const MixWatch& w) { return w.finished >= 12; }));
    std::vector<float> samples = AsSamples(Recorded());
    ASSERT_FALSE(samples.empty());
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // The small allowance is for float rounding. The lower bound below catches a limiter that
    // turns the pile down too far.
    EXPECT_LE(peak, MixerBackend::Ceiling + 1e-4f);
    EXPECT_GT(peak, 0.8f * MixerBackend::Ceiling);
}

TEST_F(MixerBackendTest, TheVolumesSilenceTheMusicAndTheSounds) {
    WriteSmallBank();
    std::string error;
    ASSERT_TRUE(AudioBus::LoadBank(Folder(), error)) << error;
    AudioBus::SetMusicVolume(0);
    AudioBus::SetSoundVolume(0);
    AudioBus::SetState("GameState", "Run");
    // Four enemies bring the drum layer to full, so a layer that ignored the music volume would be
    // heard in the recording.
    AudioBus::SetParameter("EnemyCount", 4);
    AudioBus::Post("beep", nullptr);
    ASSERT_TRUE(WaitFor([](const MixWatch& w) { return w.finished >= 1; }));
    // Zero volume mutes without stopping: the beep still runs to its end and the loop still holds
    // its channel.
    EXPECT_EQ(Mix_Playing(MixerBackend::MusicChannel), 1);
    EXPECT_TRUE(Silent(Recorded()));
}

}  // namespace
}  // namespace engine
