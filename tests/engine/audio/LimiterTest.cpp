#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int Rate = 8000;

/// Interleaved stereo: a sine of `amplitude` on the left, half of it on the right.
std::vector<float> Stereo(float amplitude, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        float s = amplitude * std::sin(6.2831853f * 220.0f * static_cast<float>(i) / Rate);
        out[2 * i] = s;
        out[2 * i + 1] = s / 2;
    }
    return out;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(Limiter, AMixUnderTheCeilingPassesUntouched) {
    Limiter limiter(0.9f, 0.1f, Rate);
    std::vector<float> mix = Stereo(0.85f, Rate / 4);
    const std::vector<float> before = mix;
    limiter.Process(mix.data(), Rate / 4, 2);
    EXPECT_EQ(mix, before);
    EXPECT_FLOAT_EQ(limiter.Gain(), 1);
}

TEST(Limiter, NoPileOfSoundsGetsPastTheCeilingAndStereoKeepsItsBalance) {
    for (float amplitude : {0.95f, 1.5f, 4.0f, 40.0f}) {
        SCOPED_TRACE(amplitude);
        Limiter limiter(0.9f, 0.1f, Rate);
        std::vector<float> mix = Stereo(amplitude, Rate / 4);
        const std::vector<float> before = mix;
        limiter.Process(mix.data(), Rate / 4, 2);
        EXPECT_LE(Peak(mix), 0.9f + 1e-6f);
        EXPECT_GT(Peak(mix), 0.8f);  // limited, not silenced
        for (std::size_t i = 0; i < mix.size(); i += 2)
            if (std::fabs(before[i]) > 0.01f)
                ASSERT_NEAR(mix[i + 1] / mix[i], 0.5f, 1e-4f) << "frame " << i / 2;
    }
}

TEST(Limiter, TheGainComesBackOverTheReleaseAfterALoudMoment) {
    Limiter limiter(0.9f, 0.1f, Rate);
    std::vector<float> loud = Stereo(3.0f, Rate / 10);
    limiter.Process(loud.data(), Rate / 10, 2);
    EXPECT_LT(limiter.Gain(), 0.35f);
    // a block of the quiet mix right after is still held down a little, a release later not
    std::vector<float> quiet = Stereo(0.5f, Rate / 40);
    limiter.Process(quiet.data(), Rate / 40, 2);
    EXPECT_LT(limiter.Gain(), 0.9f);
    std::vector<float> later = Stereo(0.5f, Rate / 10);
    limiter.Process(later.data(), Rate / 10, 2);
    EXPECT_GT(limiter.Gain(), 0.94f);
    // a buffer split in two is limited exactly like the whole of it
    Limiter whole(0.9f, 0.1f, Rate), split(0.9f, 0.1f, Rate);
    std::vector<float> a = Stereo(2.0f, 300), b = a;
    whole.Process(a.data(), 300, 2);
    split.Process(b.data(), 120, 2);
    split.Process(b.data() + 240, 180, 2);
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace engine
