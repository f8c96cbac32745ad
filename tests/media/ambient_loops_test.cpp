// The ambient loops repeat for as long as a scene is shown: each must run from its end into its
// start without a click or a gap, and stay well under the spoken prompts.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/media/MediaCatalogue.h"
#include "tests/media/SignalMeasures.h"
#include "tests/media/WaveFile.h"

using namespace media_test;

namespace {

double LargestStep(const std::vector<double>& x, size_t begin, size_t end)
{
    double largest = 0.0;
    for (size_t i = begin + 1; i < end; ++i)
        largest = std::max(largest, std::abs(x[i] - x[i - 1]));
    return largest;
}

double RmsStep(const std::vector<double>& x, size_t begin, size_t end)
{
    double sum = 0.0;
    for (size_t i = begin + 1; i < end; ++i)
        sum += (x[i] - x[i - 1]) * (x[i] - x[i - 1]);
    return std::sqrt(sum / double(end - begin - 1));
}

}  // namespace

class AmbientLoop : public testing::TestWithParam<std::string> {};

TEST_P(AmbientLoop, JoinsItsEndToItsStartSeamlessly)
{
    const std::optional<WaveFile> loop = LoadWave(GetParam());
    ASSERT_TRUE(loop);
    const std::vector<double>& x = loop->samples;
    EXPECT_GE(loop->Seconds(), 10.0);
    EXPECT_LE(loop->Seconds(), 30.0);
    ASSERT_GT(x.size(), loop->sampleRate);
    // Inside means away from the join, so that a click at the very end cannot raise the bar it is
    // measured against.
    const size_t near = loop->sampleRate / 20;
    const double wrapStep = std::abs(x.front() - x.back());
    EXPECT_LE(wrapStep, LargestStep(x, near, x.size() - near))
        << "the join is rougher than anything inside the loop";
    // Measured against the sound right beside the join too, so a click in a quiet stretch shows.
    const double typicalStep = std::max(RmsStep(x, 0, near), RmsStep(x, x.size() - near, x.size()));
    EXPECT_LE(wrapStep, 6.0 * typicalStep) << "a click at the join";
    // No gap: the level runs on across the join.
    const double before = Decibels(Rms(x, x.size() - near, x.size()));
    const double after = Decibels(Rms(x, 0, near));
    EXPECT_GT(std::min(before, after), -60.0) << "silence at the join";
    EXPECT_NEAR(before, after, 3.0) << "the level jumps at the join";
}

TEST_P(AmbientLoop, StaysWellUnderEveryPrompt)
{
    const std::optional<WaveFile> loop = LoadWave(GetParam());
    ASSERT_TRUE(loop);
    const double loopLevel = Decibels(Rms(loop->samples, 0, loop->samples.size()));
    for (const std::string& path : PromptPaths()) {
        const std::optional<WaveFile> prompt = LoadWave(path);
        ASSERT_TRUE(prompt) << path;
        EXPECT_GE(SungRmsDb(prompt->samples, prompt->sampleRate), loopLevel + 10.0) << path;
    }
}

INSTANTIATE_TEST_SUITE_P(Media, AmbientLoop, testing::ValuesIn(LoopPaths()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(7, info.param.size() - 11);
                         });
