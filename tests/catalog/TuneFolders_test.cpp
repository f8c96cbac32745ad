// Where tunes are kept: one folder where the program's own Tunes folder can be written, and the
// user's beside it where it cannot, judged as an ordinary user would be even for the superuser.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "catalog/TuneFolders.h"
#include "platform/framework/UserFolders.h"

namespace {

namespace fs = std::filesystem;

// A temporary folder that lives as long as the object. Its name depends only on the process id, so
// two objects alive at once would share it and the second would empty it.
class Scratch {
public:
    Scratch()
        : m_root(fs::temp_directory_path() / ("kelumi-tune-folders-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_root);
        fs::create_directories(m_root);
    }
    ~Scratch()
    {
        // Errors are passed over here because a failed cleanup should not decide a test's result.
        std::error_code ignored;
        // An ordinary user cannot delete entries from a folder without write permission, so the
        // owner's rights come back before the removal.
        for (const auto& entry : fs::recursive_directory_iterator(m_root, ignored))
            fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_root, ignored);
    }
    // A folder with Tunes/ holding the titles, ending with '/'.
    std::string FolderWithTunes(const std::string& name, const std::vector<std::string>& titles)
    {
        fs::create_directories(m_root / name / "Tunes");
        // Each file contains the name of its folder, which lets a test tell the program's tune
        // from the user's when both have the same title.
        for (const std::string& title : titles)
            std::ofstream(m_root / name / "Tunes" / (title + ".tun")) << name;
        return (m_root / name).string() + "/";
    }
    fs::path Root() const { return m_root; }

private:
    fs::path m_root;
};

// Takes the write bit from owner, group and others but leaves reading and searching, so the tunes
// inside can still be listed and opened.
void MakeReadOnly(const fs::path& path)
{
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

// Only the first line is read, and a file that cannot be opened gives an empty string.
std::string Contents(const std::string& path)
{
    std::string text;
    std::getline(std::ifstream(path), text);
    return text;
}

// The superuser may write despite the permission bits, so merely trying to write would give a
// different answer there.
TEST(IsFolderWritable, FollowsThePermissionBitsEvenForTheSuperuser)
{
    Scratch scratch;
    const fs::path open = scratch.Root() / "open";
    const fs::path closed = scratch.Root() / "closed";
    fs::create_directories(open);
    fs::create_directories(closed);
    MakeReadOnly(closed);
    std::ofstream(scratch.Root() / "file") << "x";
    EXPECT_TRUE(IsFolderWritable(open.string()));
    EXPECT_FALSE(IsFolderWritable(closed.string()));
    EXPECT_FALSE(IsFolderWritable((scratch.Root() / "missing").string()));
    EXPECT_FALSE(IsFolderWritable((scratch.Root() / "file").string())) << "a file is no folder";
}

TEST(UserDataFolder, IsTheProgramsFolderInTheUsersDataFolder)
{
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may invalidate the text that getenv returned.
    const std::string kept = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", "/srv/data home", 1);
    EXPECT_EQ(UserDataFolder("kelumi"), "/srv/data home/kelumi/");
    // An unset variable is unset again instead of being left empty, so later code sees the
    // environment as it was.
    if (previous)
        ::setenv("XDG_DATA_HOME", kept.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

// The user's folder holds "Mine", yet that title must not be listed while the program's own folder
// can be written.
TEST(TuneFolders, AWritableTunesFolderIsTheOnlyPlace)
{
    Scratch scratch;
    const std::string program = scratch.FolderWithTunes("program", {"Row", "Bells"});
    const std::string user = scratch.FolderWithTunes("user", {"Mine"});
    const TuneFolders folders = TuneFoldersFor(program, user);
    EXPECT_FALSE(KeepsUserTunesApart(folders));
    EXPECT_EQ(ListAllTunes(folders), (std::vector<std::string>{"Bells", "Row"}));
    EXPECT_EQ(ListDeletableTunes(folders), ListAllTunes(folders));
    EXPECT_EQ(TunesFolderForChanges(folders), program + "Tunes/");
    EXPECT_EQ(TuneFileOf(folders, "Row"), program + "Tunes/Row.tun");
}

TEST(TuneFolders, AReadOnlyTunesFolderKeepsTheUsersTunesApart)
{
    Scratch scratch;
    const std::string program = scratch.FolderWithTunes("program", {"Row", "Bells", "Row b"});
    const std::string user = scratch.FolderWithTunes("user", {"Row", "Apple", "Zoo"});
    // Comes after the files are made, since an ordinary user could not create them in a read-only
    // folder.
    MakeReadOnly(scratch.Root() / "program" / "Tunes");
    const TuneFolders folders = TuneFoldersFor(program, user);
    ASSERT_TRUE(KeepsUserTunesApart(folders));
    // "Row b" precedes "Row" because the order is that of the file names: in "Row b.tun" and
    // "Row.tun" the space sorts before the dot.
    EXPECT_EQ(ListAllTunes(folders),
              (std::vector<std::string>{"Apple", "Bells", "Row b", "Row", "Zoo"}))
        << "one name order, each title once";
    // "Row" can be deleted because the user has a copy; "Bells" exists only in the program's
    // folder.
    EXPECT_EQ(ListDeletableTunes(folders), (std::vector<std::string>{"Apple", "Row", "Zoo"}));
    EXPECT_EQ(TunesFolderForChanges(folders), user + "Tunes/");
    EXPECT_EQ(Contents(TuneFileOf(folders, "Row")), "user") << "the user's tune of a title plays";
    EXPECT_EQ(Contents(TuneFileOf(folders, "Bells")), "program");
    // True although the user's own "Row" is the one that plays: the answer depends on the program
    // having the title.
    EXPECT_TRUE(IsProgramTune(folders, "Row"));
    EXPECT_FALSE(IsProgramTune(folders, "Apple"));

    // Before the first save the user's folder does not exist yet.
    const TuneFolders fresh = TuneFoldersFor(program, (scratch.Root() / "nobody").string() + "/");
    // A missing user folder counts as an empty one, so the program's tunes are still listed and
    // none can be deleted.
    EXPECT_EQ(ListAllTunes(fresh), (std::vector<std::string>{"Bells", "Row b", "Row"}));
    EXPECT_TRUE(ListDeletableTunes(fresh).empty());
}

}  // namespace
