// The shipped tunes: bare 8-byte little-endian events of one octave's notes, each followed by a
// real pause except the last, and sung through the note voices without clipping.
#include <gtest/gtest.h>

#include "tests/media/MediaCatalogue.h"
#include "tests/media/SignalMeasures.h"
#include "tests/media/WaveFile.h"

using namespace media_test;

// Checks the tune files as raw bytes, then mixes each tune in memory to see how loud it can get.
// Both tests read an event with Le32 as a note index at offset 0 and a delay in milliseconds at
// offset 4. The mixing test runs once for each voice folder and uses the note index to pick a
// loaded sound.
TEST(ShippedTunes, AreWholeEventsOfOneOctaveWithRealPauses)
{
    const std::vector<std::filesystem::path> files = TuneFiles();
    // An unreadable folder yields no files, and the loop below would then pass without checking
    // anything.
    EXPECT_GE(files.size(), 3u) << "the Tunes menus would be nearly empty";
    for (const std::filesystem::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<uint8_t> bytes = ReadBytes(file.string());
        // ReadBytes returns nothing for a file it cannot open, and zero bytes would pass the
        // multiple-of-8 check.
        ASSERT_FALSE(bytes.empty());
        ASSERT_EQ(bytes.size() % 8, 0u);
        const size_t count = bytes.size() / 8;
        EXPECT_GE(count, 8u) << "too short to be a tune";
        for (size_t i = 0; i < count; ++i) {
            // Read as signed, so that FF FF FF FF becomes -1 and fails the lower bound.
            const int32_t note = int32_t(Le32(bytes, i * 8));
            const int32_t delayMs = int32_t(Le32(bytes, i * 8 + 4));
            EXPECT_GE(note, 0) << "event " << i;
            EXPECT_LE(note, 11) << "event " << i;
            if (i + 1 < count) {
                EXPECT_GE(delayMs, 100) << "event " << i << " is too quick to sing";
                EXPECT_LE(delayMs, 3000) << "event " << i << " waits too long";
            } else {
                EXPECT_EQ(delayMs, 0) << "the last note waits for nothing";
            }
        }
    }
}

class TunesThroughAVoice : public testing::TestWithParam<std::string> {};

TEST_P(TunesThroughAVoice, StayBelowFullScale)
{
    // The worst case of the player: every note at full volume to its end (no fading of the older
    // ones), over the louder ambient loop.
    std::vector<WaveFile> notes;
    for (size_t note = 0; note < NoteFiles().size(); ++note) {
        std::optional<WaveFile> wave = LoadWave(NotePath(GetParam(), note));
        ASSERT_TRUE(wave) << NotePath(GetParam(), note);
        // Pushed in NoteFiles order, so that a tune's note number is also the index into this
        // vector.
        notes.push_back(std::move(*wave));
    }
    const unsigned rate = notes[0].sampleRate;
    double ambientPeak = 0.0;
    for (const std::string& path : LoopPaths()) {
        const std::optional<WaveFile> loop = LoadWave(path);
        ASSERT_TRUE(loop) << path;
        ambientPeak = std::max(ambientPeak, Peak(loop->samples));
    }
    for (const std::filesystem::path& file : TuneFiles()) {
        SCOPED_TRACE(file.filename().string());
        const std::vector<uint8_t> bytes = ReadBytes(file.string());
        std::vector<double> mix;
        size_t start = 0;
        for (size_t at = 0; at + 8 <= bytes.size(); at += 8) {
            const int32_t note = int32_t(Le32(bytes, at));
            ASSERT_TRUE(note >= 0 && note < 12);
            const WaveFile& voice = notes[size_t(note)];
            ASSERT_EQ(voice.sampleRate, rate);
            // The mix only grows, and new samples start at zero, so a short note cannot cut off
            // the tail of a longer one before it.
            mix.resize(std::max(mix.size(), start + voice.samples.size()));
            for (size_t i = 0; i < voice.samples.size(); ++i)
                mix[start + i] += voice.samples[i];
            // Milliseconds become samples, rounded down: 500 ms at 22050 Hz moves the next note on
            // by 11025.
            start += size_t(int32_t(Le32(bytes, at + 4))) * rate / 1000;
        }
        // Adding the two peaks covers any alignment of loop and tune. Peaks of 0.7 and 0.2 give
        // 0.9, about -0.9 dB, which passes; a sum of 1.0 is 0 dB and fails.
        EXPECT_LT(Decibels(Peak(mix) + ambientPeak), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Media, TunesThroughAVoice, testing::ValuesIn(VoiceFolders()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });
