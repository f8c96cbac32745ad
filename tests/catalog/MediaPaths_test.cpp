// The program's folder and the paths of its media: plain concatenation on the folder, whatever
// characters it holds, and the tune list in name order.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/MediaPaths.h"
#include "catalog/NameTables.h"
#include "catalog/ProgramFolder.h"
#include "tests/support/OwnProgramFolder.h"

namespace {

// A path without a separator gives an empty folder, and one that ends in a separator comes back
// whole. The percent signs must come through unchanged, which they would not if the path were used
// as a format string.
TEST(ProgramFolder, EverythingUpToAndIncludingTheLastSeparator)
{
    struct Case {
        const char* modulePath;
        const char* folder;
    };
    for (const Case& c :
         {Case{"/opt/kids/kelumi", "/opt/kids/"}, Case{"/kelumi", "/"}, Case{"kelumi", ""},
          Case{"", ""}, Case{"/a/b/", "/a/b/"}, Case{"/100%/%s%d/kelumi", "/100%/%s%d/"}}) {
        EXPECT_EQ(ProgramFolderOf(c.modulePath), c.folder) << c.modulePath;
    }
}

TEST(ProgramFolder, IsTheFolderOfTheRunningProgramWithLinksResolved)
{
    // On Linux this link leads to the running executable, and canonical follows it to the real
    // file.
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(GetProgramFolder(), self.parent_path().string() + "/");
}

TEST(ProgramFolder, AFolderOfATestsOwnStandsInForItUntilItEnds)
{
    const std::string own = GetProgramFolder();
    std::filesystem::path standIn;
    {
        OwnProgramFolder folder("stand-in");
        standIn = folder.Path();
        EXPECT_EQ(GetProgramFolder(), standIn.string() + "/");
        EXPECT_EQ(AmbientSoundPath(148), standIn.string() + "/Sounds/Wave.wav")
            << "every media path follows";
        // Asking for a path creates nothing, and Wave.wav was named although no such file exists
        // here.
        EXPECT_TRUE(std::filesystem::is_empty(standIn));
    }
    EXPECT_EQ(GetProgramFolder(), own);
    EXPECT_FALSE(std::filesystem::exists(standIn));
}

// Folders are passed with their closing slash, and an empty one gives a relative path. Notes count
// in semitones from C, so 3 is D#, and a title with a dot keeps it: "a.b" becomes "a.b.tun".
TEST(MediaPaths, PartsAreJoinedAsTheyStand)
{
    const std::string kids = "/home/kids/";
    const std::string percent = "/srv/100%/%s%n/";
    EXPECT_EQ(NoteSoundPath(kids, 0, 3), "/home/kids/Sounds/English/D#.wav");
    EXPECT_EQ(NoteSoundPath(percent, 0, 0), "/srv/100%/%s%n/Sounds/English/C.wav");
    EXPECT_EQ(NoteSoundPath(percent, 0, 11), "/srv/100%/%s%n/Sounds/English/B.wav");
    EXPECT_EQ(NoteSoundPath("", 0, 6), "Sounds/English/F#.wav");
    EXPECT_EQ(PromptPath(percent, "Wow.wav"), "/srv/100%/%s%n/Sounds/Wow.wav");
    EXPECT_EQ(TunePath(kids, "Row"), "/home/kids/Tunes/Row.tun");
    EXPECT_EQ(TunePath(percent, "a.b"), "/srv/100%/%s%n/Tunes/a.b.tun");
    // The form without a folder must agree with the one given the program's folder.
    EXPECT_EQ(NoteSoundPath(GetProgramFolder(), 0, 4), NoteSoundPath(0, 4));
}

// 12 and kVoiceNameCount are the first values past the end, and -1 the first before the start.
// Each gives an empty string, not a path with a piece missing.
TEST(MediaPaths, ANoteOrVoiceOutsideTheTablesNamesNoFile)
{
    EXPECT_EQ(NoteSoundPath("/k/", 0, 12), "");
    EXPECT_EQ(NoteSoundPath("/k/", 0, -1), "");
    EXPECT_EQ(NoteSoundPath("/k/", kVoiceNameCount, 0), "");
    EXPECT_EQ(NoteSoundPath("/k/", -1, 0), "");
}

TEST(MediaPaths, TheAmbientLoopsAreFoundFromTheProgramsFolder)
{
    EXPECT_EQ(AmbientSoundPath("/srv/100%/", 148), "/srv/100%/Sounds/Wave.wav");
    EXPECT_EQ(AmbientSoundPath("/srv/100%/", 163), "/srv/100%/Sounds/Space.wav");
    // The id 0 gets the Space loop too, just as 163 does.
    EXPECT_EQ(AmbientSoundPath("/k/", 0), "/k/Sounds/Space.wav");
    // Whatever the current directory, the program's own loop is the one played.
    const std::filesystem::path before = std::filesystem::current_path();
    // The current directory belongs to the whole process, so it is put back below for the tests
    // that follow.
    std::filesystem::current_path("/");
    EXPECT_EQ(AmbientSoundPath(148), GetProgramFolder() + "Sounds/Wave.wav");
    std::filesystem::current_path(before);
}

TEST(MediaPaths, TuneTitlesInNameOrder)
{
    // The process id keeps test runs at the same time apart, and the percent sign tries an awkward
    // folder name on real files.
    const std::filesystem::path folder = std::filesystem::path(KELUMI_BINARY_DIR) / "tests" /
                                         ("tunes-100%-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    EXPECT_TRUE(ListTuneTitles(folder.string() + "/").empty()) << "no folder at all";
    std::filesystem::create_directories(folder / "Tunes");
    EXPECT_TRUE(ListTuneTitles(folder.string() + "/").empty()) << "an empty Tunes folder";
    for (const char* name : {"Row.tun", "Bells.tun", "a.b.tun", "readme.txt", ".tun", ".hidden.tun",
                             "back\\slash.tun", "   .tun", "tab\tin.tun"})
        std::ofstream(folder / "Tunes" / name) << "x";
    // Three of the nine files count. Left out are the other extension, the empty and the blank
    // title, the hidden file, and the names with a backslash or a tab. Capitals sort before small
    // letters, so "a.b" comes last.
    EXPECT_EQ(ListTuneTitles(folder.string() + "/"),
              (std::vector<std::string>{"Bells", "Row", "a.b"}));
    EXPECT_EQ(TunePath(folder.string() + "/", "a.b"), (folder / "Tunes" / "a.b.tun").string());
    std::filesystem::remove_all(folder);
}

}  // namespace
