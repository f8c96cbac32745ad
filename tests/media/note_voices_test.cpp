// The twelve note voices: each sings its note on pitch, starts at once, lasts about a second and
// a half, and all are equally loud and well above the ambient loops.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/media/MediaCatalogue.h"
#include "tests/media/SignalMeasures.h"
#include "tests/media/WaveFile.h"

using namespace media_test;

namespace {

double NoteHertz(size_t note) { return 440.0 * std::pow(2.0, (double(note) - 9.0) / 12.0); }

WaveFile LoadNote(size_t note) {
  std::optional<WaveFile> wave = LoadWave(NotePath(note));
  if (!wave) ADD_FAILURE() << NotePath(note) << " unreadable";
  return wave.value_or(WaveFile{});
}

}  // namespace

TEST(PitchAnalysis, FindsTheFundamentalUnderStrongerOvertones) {
  // A tone whose second harmonic is the loudest must still read as its fundamental.
  const unsigned rate = 22050;
  for (double hertz : {261.63, 349.23, 493.88}) {
    std::vector<double> tone(rate);
    for (size_t i = 0; i < tone.size(); ++i) {
      const double t = double(i) / rate;
      tone[i] = 0.2 * std::sin(2 * M_PI * hertz * t) + 0.5 * std::sin(4 * M_PI * hertz * t + 1.0) +
                0.2 * std::sin(6 * M_PI * hertz * t + 2.0);
    }
    const std::optional<double> found = SungPitch(tone, rate, 150.0, 700.0);
    ASSERT_TRUE(found);
    EXPECT_NEAR(Cents(*found, hertz), 0.0, 1.0) << hertz;
  }
}

class NoteVoice : public testing::TestWithParam<size_t> {};

TEST_P(NoteVoice, SingsItsOwnPitch) {
  const WaveFile wave = LoadNote(GetParam());
  ASSERT_FALSE(wave.samples.empty());
  const std::optional<double> sung = SungPitch(wave.samples, wave.sampleRate, 150.0, 700.0);
  ASSERT_TRUE(sung) << "no voiced part";
  EXPECT_NEAR(Cents(*sung, NoteHertz(GetParam())), 0.0, 10.0) << "sung at " << *sung << " Hz";
}

TEST_P(NoteVoice, StartsAtOnceAndDiesAwayInAboutASecondAndAHalf) {
  const WaveFile wave = LoadNote(GetParam());
  ASSERT_FALSE(wave.samples.empty());
  EXPECT_GE(wave.Seconds(), 0.9);
  EXPECT_LE(wave.Seconds(), 1.8);
  // A note must answer the key press: audible within the first 40 ms.
  const double audible = Peak(wave.samples) * 0.1;
  const auto first = std::find_if(wave.samples.begin(), wave.samples.end(),
                                  [&](double v) { return std::abs(v) >= audible; });
  EXPECT_LE(double(first - wave.samples.begin()) / wave.sampleRate, 0.04);
  // And end in near silence, so the buffer's end is not heard as a click.
  const size_t tail = wave.sampleRate / 100;
  EXPECT_LT(Decibels(Rms(wave.samples, wave.samples.size() - tail, wave.samples.size())), -50.0);
}

INSTANTIATE_TEST_SUITE_P(Media, NoteVoice, testing::Range<size_t>(0, 12),
                         [](const testing::TestParamInfo<size_t>& info) {
                           std::string name = NoteFiles()[info.param];
                           if (name.size() > 1) name = name.substr(0, 1) + "Sharp";
                           return name;
                         });

TEST(NoteVoices, AreEquallyLoudAndStandAboveTheAmbientLoops) {
  double quietest = 1e9, loudest = -1e9;
  for (size_t note = 0; note < NoteFiles().size(); ++note) {
    const WaveFile wave = LoadNote(note);
    ASSERT_FALSE(wave.samples.empty());
    const double level = SungRmsDb(wave.samples, wave.sampleRate);
    quietest = std::min(quietest, level);
    loudest = std::max(loudest, level);
  }
  EXPECT_LE(loudest - quietest, 2.0) << "notes from " << quietest << " to " << loudest << " dB";
  for (const std::string& path : PromptPaths()) {
    const std::optional<WaveFile> prompt = LoadWave(path);
    ASSERT_TRUE(prompt) << path;
    EXPECT_GE(SungRmsDb(prompt->samples, prompt->sampleRate), quietest - 4.0) << path << " much softer than the notes";
  }
  for (const std::string& path : LoopPaths()) {
    const std::optional<WaveFile> loop = LoadWave(path);
    ASSERT_TRUE(loop) << path;
    const double level = Decibels(Rms(loop->samples, 0, loop->samples.size()));
    EXPECT_LE(level, quietest - 8.0) << path << " not quiet enough under the notes";
  }
}
