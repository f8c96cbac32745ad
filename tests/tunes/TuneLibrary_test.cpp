// Titles, and saving and deleting by title in a Tunes folder.
#include <gtest/gtest.h>

#include "tests/support/DialogRecorder.h"
#include "tests/tunes/fixtures/ScratchFolder.h"
#include "tunes/TuneLibrary.h"
#include "tunes/TuneTitle.h"

namespace {

// The title is a std::string and not a C string so that a row can hold a zero byte in the middle.
struct TitleCase {
    std::string title;
    TitleProblem problem;
};

TEST(TuneTitle, OnlyPlainFileNamesAreTaken)
{
    // The rows also fix which problem wins when two apply: "../Escape" starts with a dot but is
    // reported for its separator. Invisible characters are refused only when nothing visible goes
    // with them, so a lone combining accent counts as empty and "e" with an accent does not. A
    // byte that is not valid UTF-8 is accepted, while C2 85, the encoding of the control character
    // U+0085, is not.
    const TitleCase table[] = {
        {"Twinkle", TitleProblem::None},
        {"My song 2 (slow)", TitleProblem::None},
        {"Ünïcødé ♪", TitleProblem::None},
        {"a.b", TitleProblem::None},
        {"", TitleProblem::Empty},
        {"   ", TitleProblem::Empty},
        // Characters that draw nothing would make a blank menu item.
        {"\u200B", TitleProblem::Empty},
        {"\u200C\u200D\u2060\uFEFF", TitleProblem::Empty},
        {" \u0301\u0308", TitleProblem::Empty},
        {"\u3000\u00A0", TitleProblem::Empty},
        {"e\u0301", TitleProblem::None},
        {"\u200Bx", TitleProblem::None},
        {"\xFF", TitleProblem::None},
        {".", TitleProblem::DotName},
        {"..", TitleProblem::DotName},
        {".hidden", TitleProblem::DotName},
        {"../Escape", TitleProblem::PathSeparator},
        {"a/b", TitleProblem::PathSeparator},
        {"/etc/passwd", TitleProblem::PathSeparator},
        {"a\\b", TitleProblem::PathSeparator},
        {"tab\there", TitleProblem::ControlCharacter},
        {"line\nbreak", TitleProblem::ControlCharacter},
        {std::string("nul\0x", 5), TitleProblem::ControlCharacter},
        {"del\x7F", TitleProblem::ControlCharacter},
        {"c1\xC2\x85", TitleProblem::ControlCharacter},
        {std::string(251, 'a'), TitleProblem::None},  // 251 + ".tun" fills 255 bytes
        {std::string(252, 'a'), TitleProblem::TooLong},
    };
    // The second argument is the longest file name allowed, in bytes and with the extension
    // counted.
    for (const TitleCase& c : table)
        EXPECT_EQ(CheckTuneTitle(c.title, 255), c.problem) << '"' << c.title << '"';
    // A message exists exactly when there is a problem, so callers can show it without a special
    // case.
    for (const TitleCase& c : table)
        EXPECT_EQ(TitleProblemMessage(c.problem).empty(), c.problem == TitleProblem::None);
}

TEST(TuneLibrary, SavesLoadableTunesUnderTheirTitle)
{
    ScratchFolder scratch;
    DialogRecorder dialogs;
    Tune tune;
    tune.Add({3, 300});
    EXPECT_FALSE(TuneExistsIn(scratch.Folder(), "Mine"));
    // The folder is passed with a trailing slash here and without one in the checks around it;
    // both forms must lead to the same file.
    EXPECT_TRUE(SaveTuneAs(scratch.Folder() + "/", "Mine", tune));
    EXPECT_TRUE(TuneExistsIn(scratch.Folder(), "Mine"));
    EXPECT_EQ(TuneFileIn(scratch.Folder() + "/", "Mine"), scratch.PathOf("Mine.tun"));
    EXPECT_EQ(ScratchFolder::Read(scratch.PathOf("Mine.tun")), EventBytes({{3, 300}}));
    EXPECT_TRUE(dialogs.Requests().empty());
}

TEST(TuneLibrary, BadTitlesAreRefusedAndNothingIsWritten)
{
    ScratchFolder scratch;
    std::filesystem::create_directory(scratch.PathOf("Tunes"));
    const std::string tunes = scratch.PathOf("Tunes");
    Tune tune;
    tune.Add({0, 0});
    for (const std::string title : {"", ".", "..", "../Outside", "a/b", "bell\a"}) {
        DialogRecorder dialogs;
        EXPECT_FALSE(SaveTuneAs(tunes, title, tune)) << title;
        ASSERT_EQ(dialogs.Requests().size(), 1u) << title;
        // The expected text comes from the title check itself, so this row tests that the save
        // reports that check's result, whatever the wording.
        EXPECT_EQ(dialogs.Requests()[0].text, TitleProblemMessage(CheckTuneTitle(title)));
    }
    DialogRecorder dialogs;
    // 400 characters exceed the limit under the default length too, as the call passes no limit of
    // its own.
    EXPECT_FALSE(SaveTuneAs(tunes, std::string(400, 'x'), tune));
    EXPECT_EQ(dialogs.Requests().at(0).text, TitleProblemMessage(TitleProblem::TooLong));

    EXPECT_TRUE(std::filesystem::is_empty(tunes));
    // The parent folder is checked as well, because "../Outside" would have put its file there and
    // not in Tunes.
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"Tunes"});
}

TEST(TuneLibrary, DeletesOnlyTheTitlesFile)
{
    ScratchFolder scratch;
    std::filesystem::create_directory(scratch.PathOf("Tunes"));
    const std::string tunes = scratch.PathOf("Tunes");
    scratch.Write("Tunes/Old.tun", EventBytes({{1, 1}}));
    scratch.Write("Tunes/Keep.tun", EventBytes({{2, 2}}));
    // This is the file that "../Outside" would reach from Tunes, so its survival shows that the
    // title was refused before anything was deleted.
    scratch.Write("Outside.tun", EventBytes({{3, 3}}));
    DialogRecorder dialogs;

    EXPECT_TRUE(DeleteTuneIn(tunes, "Old"));
    EXPECT_FALSE(TuneExistsIn(tunes, "Old"));
    EXPECT_TRUE(TuneExistsIn(tunes, "Keep"));
    EXPECT_TRUE(dialogs.Requests().empty());

    EXPECT_FALSE(DeleteTuneIn(tunes, "../Outside"));
    EXPECT_TRUE(std::filesystem::exists(scratch.PathOf("Outside.tun")));

    EXPECT_FALSE(DeleteTuneIn(tunes, "Old"));  // already gone
    // The two failed deletions give one dialog each, in order: the refused title first, then the
    // missing file.
    ASSERT_EQ(dialogs.Requests().size(), 2u);
    EXPECT_EQ(dialogs.Requests()[0].text, TitleProblemMessage(TitleProblem::PathSeparator));
    EXPECT_EQ(dialogs.Requests()[1].text, tunes + "/Old.tun was not found.");
}

TEST(TuneLibrary, AFolderNamedLikeATuneIsNotDeleted)
{
    ScratchFolder scratch;
    // The folder is empty on purpose: a general remove call would delete an empty folder as
    // readily as a file.
    std::filesystem::create_directories(scratch.PathOf("Folder.tun"));
    DialogRecorder dialogs;
    EXPECT_FALSE(DeleteTuneIn(scratch.Folder(), "Folder"));
    EXPECT_TRUE(std::filesystem::is_directory(scratch.PathOf("Folder.tun")));
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_EQ(dialogs.Requests()[0].text,
              "Access to " + scratch.PathOf("Folder.tun") + " was denied.");
}

}  // namespace
