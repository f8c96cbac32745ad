// Every shipped sound is a plain 16-bit mono PCM WAV at a rate the device plays, and none clips.
#include <gtest/gtest.h>

#include "tests/media/MediaCatalogue.h"
#include "tests/media/SignalMeasures.h"
#include "tests/media/WaveFile.h"

using namespace media_test;

// Runs one test for each path of AllSoundPaths, checking the header fields and the peak level that
// ParseWave yields. A separate test damages a good file in two ways to show that the parser
// refuses it.
class ShippedSound : public testing::TestWithParam<std::string> {};

TEST_P(ShippedSound, IsMonoSixteenBitPcmWithHeadroom)
{
    const std::optional<WaveFile> wave = LoadWave(GetParam());
    ASSERT_TRUE(wave) << GetParam() << " is not a readable RIFF/WAVE file with fmt and data chunks";
    EXPECT_EQ(wave->formatTag, 1);
    EXPECT_EQ(wave->channels, 1);
    EXPECT_EQ(wave->bitsPerSample, 16);
    EXPECT_TRUE(wave->sampleRate == 22050 || wave->sampleRate == 44100) << wave->sampleRate;
    EXPECT_EQ(wave->blockAlign, 2);
    // One channel of two bytes a sample: 44100 Hz needs 88200 bytes a second.
    EXPECT_EQ(wave->bytesPerSecond, wave->sampleRate * 2);
    ASSERT_FALSE(wave->samples.empty());
    // The peak must lie between about 0.01 and 0.89 of full scale.
    EXPECT_LE(Decibels(Peak(wave->samples)), -1.0) << "peak too close to full scale";
    EXPECT_GT(Decibels(Peak(wave->samples)), -40.0) << "no audible content";
}

INSTANTIATE_TEST_SUITE_P(Media, ShippedSound, testing::ValuesIn(AllSoundPaths()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name;
                             // Test names must be unique and without punctuation.
                             // "Sounds/English/C#.wav" becomes "EnglishCSharpwav"; dropping the #
                             // alone would make it collide with C.
                             for (char c : info.param.substr(info.param.find('/') + 1))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                                 else if (c == '#')
                                     name += "Sharp";
                             return name;
                         });

TEST(WaveParser, RejectsWhatTheProgramCouldNotPlay)
{
    // The parser above is what the file checks stand on, so it must refuse broken containers.
    const std::vector<uint8_t> good = ReadBytes(MediaPath("Sounds/Wow.wav"));
    // The untouched file must parse first, or the refusals below would prove nothing.
    ASSERT_TRUE(ParseWave(good));
    std::vector<uint8_t> notWave = good;
    // Byte 8 is the first letter of the "WAVE" mark.
    notWave[8] = 'X';
    EXPECT_FALSE(ParseWave(notWave));
    // The first half keeps its header unchanged, so the parser has to notice that the declared
    // sizes no longer fit the bytes.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    EXPECT_FALSE(ParseWave(truncated));
}
