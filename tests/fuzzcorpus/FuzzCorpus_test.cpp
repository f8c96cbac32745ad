// Every file of every fuzzing corpus, run through its fuzz entry in every build, so an input that
// once broke something keeps being tried (under the sanitizers in the sanitizer build).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/entries/Entries.h"
#include "sound/SoundEngine.h"

// Test names and messages give an entry by its corpus.
void PrintTo(const FuzzEntry& entry, std::ostream* out) { *out << entry.corpus; }

namespace {

std::vector<std::uint8_t> ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzCorpus : public testing::TestWithParam<FuzzEntry> {
protected:
    void TearDown() override { SoundShutdown(); }
};

TEST_P(FuzzCorpus, EveryInputRunsThroughItsEntry)
{
    const FuzzEntry& entry = GetParam();
    std::filesystem::path folder =
        std::filesystem::path(KELUMI_SOURCE_DIR) / "fuzz" / "corpus" / entry.corpus;
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << folder;
    int inputs = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (!file.is_regular_file())
            continue;
        SCOPED_TRACE(file.path().filename().string());
        std::vector<std::uint8_t> bytes = ReadAll(file.path());
        ASSERT_EQ(bytes.size(), std::filesystem::file_size(file.path()));
        EXPECT_EQ(entry.run(bytes.data(), bytes.size()), 0);
        ++inputs;
    }
    EXPECT_GT(inputs, 0) << "the corpus of " << entry.corpus << " is empty";
}

INSTANTIATE_TEST_SUITE_P(Entries, FuzzCorpus, testing::ValuesIn(kFuzzEntries),
                         [](const testing::TestParamInfo<FuzzEntry>& info) {
                             return std::string(info.param.corpus);
                         });

}  // namespace
