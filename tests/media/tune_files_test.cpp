// The shipped tunes: bare 8-byte little-endian events of one octave's notes, each followed by a
// real pause except the last.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/media/WaveFile.h"

using namespace media_test;

namespace {

std::vector<std::filesystem::path> TuneFiles() {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(MediaPath("Tunes"), error))
    if (entry.path().extension() == ".tun") files.push_back(entry.path());
  return files;
}

}  // namespace

TEST(ShippedTunes, AreWholeEventsOfOneOctaveWithRealPauses) {
  const std::vector<std::filesystem::path> files = TuneFiles();
  EXPECT_GE(files.size(), 3u) << "the Tunes menus would be nearly empty";
  for (const std::filesystem::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    const std::vector<uint8_t> bytes = ReadBytes(file.string());
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(bytes.size() % 8, 0u);
    const size_t count = bytes.size() / 8;
    EXPECT_GE(count, 8u) << "too short to be a tune";
    for (size_t i = 0; i < count; ++i) {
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
