// The note voices of Options > Voice: in every voice each of the twelve notes sounds its own pitch,
// starts at once and without a click, lasts between a second and a second and a half, dies away
// into silence, and all are equally loud and well above the ambient loops. The spoken prompts
// start and end in near silence too.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/media/MediaCatalogue.h"
#include "tests/media/SignalMeasures.h"
#include "tests/media/WaveFile.h"

using namespace media_test;

namespace {

double NoteHertz(size_t note) { return 440.0 * std::pow(2.0, (double(note) - 9.0) / 12.0); }

struct VoiceCase {
    std::string folder;
    // How far the fundamental may lie from equal temperament: a sung or bowed pitch is held, but a
    // struck drum and a bark only touch their note.
    double centsTolerance;
};

const std::vector<VoiceCase>& VoiceCases()
{
    static const std::vector<VoiceCase> cases = {
        {"English", 5.0}, {"Spanish", 5.0}, {"French", 5.0}, {"Flute", 5.0},
        {"Dogs", 25.0},   {"Drums", 25.0},  {"Strings", 5.0}};
    return cases;
}

constexpr double kNoteLevelDb = -19.5;

WaveFile Load(const std::string& path)
{
    std::optional<WaveFile> wave = LoadWave(path);
    if (!wave)
        ADD_FAILURE() << path << " unreadable";
    return wave.value_or(WaveFile{});
}

// A sound that starts or stops on a sample far from zero is heard as a click: the first and last
// samples lie near zero, the first millisecond rises from near silence and the last ten
// milliseconds are silent.
void ExpectFadedEnds(const WaveFile& wave, const std::string& what)
{
    const size_t ms = wave.sampleRate / 1000;
    ASSERT_GT(wave.samples.size(), 20 * ms) << what;
    EXPECT_LT(std::abs(wave.samples.front()), 0.002) << what << " starts on a loud sample";
    EXPECT_LT(std::abs(wave.samples.back()), 0.002) << what << " ends on a loud sample";
    EXPECT_LT(Decibels(Rms(wave.samples, 0, ms)), -30.0) << what << " starts abruptly";
    EXPECT_LT(Decibels(Rms(wave.samples, wave.samples.size() - 10 * ms, wave.samples.size())),
              -50.0)
        << what << " is still sounding at its end";
}

}  // namespace

TEST(PitchAnalysis, FindsTheFundamentalUnderStrongerOvertones)
{
    // A tone whose second harmonic is the loudest must still read as its fundamental.
    const unsigned rate = 22050;
    for (double hertz : {261.63, 349.23, 493.88}) {
        std::vector<double> tone(rate);
        for (size_t i = 0; i < tone.size(); ++i) {
            const double t = double(i) / rate;
            tone[i] = 0.2 * std::sin(2 * M_PI * hertz * t) +
                      0.5 * std::sin(4 * M_PI * hertz * t + 1.0) +
                      0.2 * std::sin(6 * M_PI * hertz * t + 2.0);
        }
        const std::optional<double> found = SungPitch(tone, rate, 150.0, 700.0);
        ASSERT_TRUE(found);
        EXPECT_NEAR(Cents(*found, hertz), 0.0, 1.0) << hertz;
    }
}

TEST(PitchAnalysis, ReadsADecayingToneWithAGlideAtItsSettledPitch)
{
    // A drum stroke starts sharp and settles while it dies away: its pitch is the settled one.
    const unsigned rate = 22050;
    const double hertz = 329.63;
    std::vector<double> stroke(rate);
    double phase = 0.0;
    for (size_t i = 0; i < stroke.size(); ++i) {
        const double t = double(i) / rate;
        phase += 2 * M_PI * hertz * std::pow(2.0, 0.6 * std::exp(-t / 0.03) / 12.0) / rate;
        stroke[i] = std::exp(-t / 0.4) * (std::sin(phase) + 0.4 * std::sin(2 * phase));
    }
    const std::optional<double> found = SungPitch(stroke, rate, 150.0, 700.0);
    ASSERT_TRUE(found);
    EXPECT_NEAR(Cents(*found, hertz), 0.0, 2.0);
}

class NoteOfAVoice : public testing::TestWithParam<std::tuple<size_t, size_t>> {
protected:
    const VoiceCase& Voice() const { return VoiceCases()[std::get<0>(GetParam())]; }
    size_t Note() const { return std::get<1>(GetParam()); }
    std::string Path() const { return NotePath(Voice().folder, Note()); }
};

TEST_P(NoteOfAVoice, SoundsItsOwnPitch)
{
    const WaveFile wave = Load(Path());
    ASSERT_FALSE(wave.samples.empty());
    const std::optional<double> heard = SungPitch(wave.samples, wave.sampleRate, 150.0, 700.0);
    ASSERT_TRUE(heard) << "no periodic part";
    EXPECT_NEAR(Cents(*heard, NoteHertz(Note())), 0.0, Voice().centsTolerance)
        << "heard at " << *heard << " Hz";
}

TEST_P(NoteOfAVoice, StartsAtOnceWithoutAClickAndDiesAwayWithinASecondAndAHalf)
{
    const WaveFile wave = Load(Path());
    ASSERT_FALSE(wave.samples.empty());
    EXPECT_GE(wave.Seconds(), 1.0);
    EXPECT_LE(wave.Seconds(), 1.5);
    // A note must answer the key press: audible within the first 40 ms.
    const double audible = Peak(wave.samples) * 0.1;
    const auto first = std::find_if(wave.samples.begin(), wave.samples.end(),
                                    [&](double v) { return std::abs(v) >= audible; });
    EXPECT_LE(double(first - wave.samples.begin()) / wave.sampleRate, 0.04);
    ExpectFadedEnds(wave, Path());
}

TEST_P(NoteOfAVoice, HasTheLoudnessOfEveryNote)
{
    const WaveFile wave = Load(Path());
    ASSERT_FALSE(wave.samples.empty());
    EXPECT_NEAR(SungRmsDb(wave.samples, wave.sampleRate), kNoteLevelDb, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Media, NoteOfAVoice,
                         testing::Combine(testing::Range<size_t>(0, VoiceCases().size()),
                                          testing::Range<size_t>(0, 12)),
                         [](const testing::TestParamInfo<std::tuple<size_t, size_t>>& info) {
                             std::string name = NoteFiles()[std::get<1>(info.param)];
                             if (name.size() > 1)
                                 name = name.substr(0, 1) + "Sharp";
                             return VoiceCases()[std::get<0>(info.param)].folder + "_" + name;
                         });

TEST(NoteVoices, TheTableCoversEveryVoiceFolder)
{
    ASSERT_EQ(VoiceCases().size(), VoiceFolders().size());
    for (size_t i = 0; i < VoiceCases().size(); ++i)
        EXPECT_EQ(VoiceCases()[i].folder, VoiceFolders()[i]);
}

TEST(NoteVoices, AreEquallyLoudAndStandAboveTheAmbientLoops)
{
    double quietest = 1e9, loudest = -1e9;
    for (const std::string& voice : VoiceFolders()) {
        for (size_t note = 0; note < NoteFiles().size(); ++note) {
            const WaveFile wave = Load(NotePath(voice, note));
            ASSERT_FALSE(wave.samples.empty());
            const double level = SungRmsDb(wave.samples, wave.sampleRate);
            quietest = std::min(quietest, level);
            loudest = std::max(loudest, level);
        }
    }
    EXPECT_LE(loudest - quietest, 2.0) << "notes from " << quietest << " to " << loudest << " dB";
    for (const std::string& path : PromptPaths()) {
        const std::optional<WaveFile> prompt = LoadWave(path);
        ASSERT_TRUE(prompt) << path;
        EXPECT_GE(SungRmsDb(prompt->samples, prompt->sampleRate), quietest - 4.0)
            << path << " much softer than the notes";
    }
    for (const std::string& path : LoopPaths()) {
        const std::optional<WaveFile> loop = LoadWave(path);
        ASSERT_TRUE(loop) << path;
        const double level = Decibels(Rms(loop->samples, 0, loop->samples.size()));
        EXPECT_LE(level, quietest - 8.0) << path << " not quiet enough under the notes";
    }
}

TEST(SpokenPrompts, StartAndEndInNearSilence)
{
    for (const std::string& path : PromptPaths()) {
        const WaveFile wave = Load(path);
        ExpectFadedEnds(wave, path);
    }
}
