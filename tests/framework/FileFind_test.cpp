// File search: matches of the last part of the pattern, in name order, without folders; the
// search loop in the framework's manner sees every match once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/framework/FileFind.h"

namespace {

class FileFindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs running side by side out of each other's folder;
        // anything left under the same name is removed first.
        folder = std::filesystem::path(KELUMI_BINARY_DIR) / "tests" /
                 ("filefind-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        // A folder whose name fits "*.tun", to show that the search skips it.
        std::filesystem::create_directories(folder / "dir.tun");
        for (const char* name :
             {"Row.tun", "bells.tun", "Bells.tun", "a.b.tun", "notes.txt", "Row.tun.bak"})
            std::ofstream(folder / name) << "x";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::vector<std::string> Titles(const std::string& pattern)
    {
        std::vector<std::string> titles;
        CFileFind finder;
        BOOL more = finder.FindFile(pattern.c_str());
        while (more) {
            // FindNextFile makes a match current and returns whether another follows. The title is
            // therefore read after the call, even when it returned FALSE, or the last match would
            // be missed.
            more = finder.FindNextFile();
            titles.push_back(finder.GetFileTitle());
        }
        return titles;
    }

    std::filesystem::path folder;
};

TEST_F(FileFindTest, MatchesComeInNameOrderWithoutFolders)
{
    // Names sort by character code, capitals before small letters. A title loses only its last
    // extension, so "a.b.tun" gives "a.b" and "Row.tun.bak" gives "Row.tun".
    EXPECT_EQ(Titles(folder.string() + "/*.tun"),
              (std::vector<std::string>{"Bells", "Row", "a.b", "bells"}));
    EXPECT_EQ(Titles(folder.string() + "/R?w.*"), (std::vector<std::string>{"Row", "Row.tun"}));
    EXPECT_TRUE(Titles(folder.string() + "/*.wav").empty());
    EXPECT_TRUE(Titles(folder.string() + "/missing/*.tun").empty());
}

TEST_F(FileFindTest, NameAndPathOfTheCurrentMatch)
{
    CFileFind finder;
    ASSERT_TRUE(finder.FindFile((folder.string() + "/a.*").c_str()));
    EXPECT_FALSE(finder.FindNextFile()) << "the only match is also the last";
    EXPECT_EQ(finder.GetFileName(), "a.b.tun");
    EXPECT_EQ(finder.GetFileTitle(), "a.b");
    EXPECT_EQ(finder.GetFilePath(), folder.string() + "/a.b.tun");
    // Calling again past the last match just returns FALSE.
    EXPECT_FALSE(finder.FindNextFile());
}

}  // namespace
