// The file class: what it reads and writes, and how it names what this platform says went wrong.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include "platform/framework/App.h"
#include "platform/framework/File.h"
#include "res/ProgramName.h"
#include "tests/support/DialogRecorder.h"
#include "tests/tunes/fixtures/ScratchFolder.h"

namespace {

// Writes eight bytes through one file object and reads them back through a second one, so the
// bytes must have reached the file.
TEST(File, WritesReadsSeeksAndMeasures)
{
    ScratchFolder scratch;
    const std::string path = scratch.PathOf("bytes.bin");
    {
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.Write("abcdefgh", 8);
        file.Flush();
        file.Close();
        EXPECT_FALSE(file.IsOpen());
    }
    CFile file(path.c_str(), CFile::modeRead | CFile::typeBinary);
    EXPECT_EQ(file.GetLength(), 8u);
    char buffer[16] = {};
    // Three of the eight bytes are skipped, so the read of 16 below gets the remaining five.
    EXPECT_EQ(file.Seek(3, CFile::begin), 3u);
    EXPECT_EQ(file.Read(buffer, 16), 5u);  // short only at the end
    EXPECT_EQ(std::string(buffer, 5), "defgh");
    // At the end of the file a read returns 0 and does not throw.
    EXPECT_EQ(file.Read(buffer, 16), 0u);
}

TEST(File, CreateTruncatesUnlessToldNotTo)
{
    ScratchFolder scratch;
    const std::string path = scratch.Write("kept.bin", {1, 2, 3, 4});
    {
        // With modeNoTruncate, modeCreate opens an existing file and leaves its four bytes alone;
        // without it, below, the same file is emptied by the open.
        CFile file(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite);
        EXPECT_EQ(file.GetLength(), 4u);
    }
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    EXPECT_EQ(file.GetLength(), 0u);
}

// One way for an open to fail. The path comes from a function because the scratch folder exists
// only once the test runs; a row may also prepare a file or folder there before it returns the
// path.
struct OpenFailureCase {
    const char* what;
    std::function<std::string(const ScratchFolder&)> makePath;
    UINT flags;
    int cause;
    const char* message;  // %1 stands for the path
};

// Found by gtest through its name and argument type; failures then print the row's name instead of
// its raw bytes.
void PrintTo(const OpenFailureCase& c, std::ostream* out) { *out << c.what; }

class FileOpenFailure : public testing::TestWithParam<OpenFailureCase> {};

// Opens each row's path twice, through Open with an exception object to fill in and through the
// throwing constructor, and expects the same cause and path from both.
TEST_P(FileOpenFailure, NamesTheCauseAndThePath)
{
    ScratchFolder scratch;
    const OpenFailureCase& c = GetParam();
    const std::string path = c.makePath(scratch);

    CFileException error;
    CFile file;
    EXPECT_FALSE(file.Open(path.c_str(), c.flags, &error));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(error.m_cause, c.cause);
    EXPECT_EQ(error.m_strFileName, path);
    std::string expected = c.message;
    // Puts the real path in place of the two characters %1. Each message in the table must contain
    // them, as replace would throw if find came back with nothing.
    expected.replace(expected.find("%1"), 2, path);
    EXPECT_EQ(error.GetErrorMessage(), expected);

    // The throwing constructor raises the same failure.
    try {
        CFile thrown(path.c_str(), c.flags);
        ADD_FAILURE() << "opened " << path;
    } catch (CFileException* raised) {
        // The exception is thrown as a pointer, so whoever catches it must release it with Delete.
        EXPECT_EQ(raised->m_cause, c.cause);
        EXPECT_EQ(raised->m_strFileName, path);
        raised->Delete();
    }
}

const UINT kRead = CFile::modeRead | CFile::typeBinary;
const UINT kCreate = CFile::modeCreate | CFile::modeWrite | CFile::typeBinary;

// For a missing file and a missing folder Linux gives the same error, yet the causes expected here
// differ, fileNotFound and badPath. The name of 300 characters is over the usual limit of 255 for
// one path component. The first member of each row serves as the test's name, so it must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Causes, FileOpenFailure,
    testing::Values(
        OpenFailureCase{"MissingFile", [](const ScratchFolder& s) { return s.PathOf("none.tun"); },
                        kRead, CFileException::fileNotFound, "%1 was not found."},
        OpenFailureCase{"MissingFolder",
                        [](const ScratchFolder& s) { return s.PathOf("no-folder/a.tun"); }, kRead,
                        CFileException::badPath, "%1 contains an invalid path."},
        OpenFailureCase{"CreateInMissingFolder",
                        [](const ScratchFolder& s) { return s.PathOf("no-folder/a.tun"); }, kCreate,
                        CFileException::badPath, "%1 contains an invalid path."},
        OpenFailureCase{"FileInPlaceOfFolder",
                        [](const ScratchFolder& s) { return s.Write("plain", {1}) + "/a.tun"; },
                        kCreate, CFileException::badPath, "%1 contains an invalid path."},
        OpenFailureCase{"FolderInPlaceOfFile",
                        [](const ScratchFolder& s) {
                            // Linux lets a folder be opened for reading, so the denial expected
                            // here has to come from the file class.
                            std::filesystem::create_directory(s.PathOf("folder.tun"));
                            return s.PathOf("folder.tun");
                        },
                        kRead, CFileException::accessDenied, "Access to %1 was denied."},
        OpenFailureCase{"NameTooLong",
                        [](const ScratchFolder& s) { return s.PathOf(std::string(300, 'n')); },
                        kRead, CFileException::badPath, "%1 contains an invalid path."},
        OpenFailureCase{"WriteWhereNothingMayBeMade",
                        [](const ScratchFolder&) { return std::string("/proc/kelumi.tun"); },
                        kCreate, CFileException::accessDenied, "Access to %1 was denied."},
        OpenFailureCase{"EmptyPath", [](const ScratchFolder&) { return std::string(); }, kRead,
                        CFileException::badPath, "%1 contains an invalid path."}),
    [](const testing::TestParamInfo<OpenFailureCase>& info) { return info.param.what; });

// While one object holds the file exclusively, a second can open it neither for reading nor for
// creating; once the holder closes, it can.
TEST(File, AnExclusiveOpenShutsOutOthers)
{
    ScratchFolder scratch;
    const std::string path = scratch.Write("busy.tun", {0});
    // Both objects live in one process, so the exclusion has to work between two opens of the same
    // process, not just between processes.
    CFile holder(path.c_str(), CFile::modeRead | CFile::shareExclusive);

    CFileException error;
    CFile second;
    EXPECT_FALSE(second.Open(path.c_str(), CFile::modeRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    EXPECT_EQ(error.GetErrorMessage(),
              "A sharing violation occurred while accessing " + path + ".");

    // Nor may a second open empty the file it cannot have.
    EXPECT_FALSE(second.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    // The byte is still there: the sharing check has to come before the file is truncated.
    EXPECT_EQ(ScratchFolder::Read(path), std::vector<std::uint8_t>{0});

    holder.Close();
    // The same object is used again, so its two failed opens must have left it able to open.
    EXPECT_TRUE(second.Open(path.c_str(), CFile::modeRead, &error));
}

// Denying others the right to write does not stop a second reader that asks for the same.
TEST(File, SharedReadersMayOpenTogether)
{
    ScratchFolder scratch;
    const std::string path = scratch.Write("shared.tun", {0});
    CFile first(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    CFile second;
    EXPECT_TRUE(second.Open(path.c_str(), CFile::modeRead | CFile::shareDenyWrite));
}

// Uses two files of the system that open normally and fail only when used, so the errors come from
// Read and Write and not from the open.
TEST(File, ReadAndWriteFailuresAreThrownWithTheirCause)
{
    // Reading the start of a process's own memory, which is never mapped, fails in the device.
    CFile memory("/proc/self/mem", CFile::modeRead);
    char buffer[8];
    try {
        memory.Read(buffer, sizeof buffer);
        ADD_FAILURE() << "read unmapped memory";
    } catch (CFileException* error) {
        EXPECT_EQ(error->m_cause, CFileException::hardIO);
        EXPECT_EQ(error->GetErrorMessage(),
                  "A hardware I/O error was reported while accessing /proc/self/mem.");
        error->Delete();
    }

    // This device takes no data: each write to it fails as if the disk had no space left.
    CFile full("/dev/full", CFile::modeWrite);
    try {
        // The failure must come out of Write itself; one that showed only at Close would reach the
        // line below.
        full.Write(buffer, sizeof buffer);
        ADD_FAILURE() << "wrote to a full device";
    } catch (CFileException* error) {
        EXPECT_EQ(error->m_cause, CFileException::diskFull);
        EXPECT_EQ(error->GetErrorMessage(), "Disk full while accessing /dev/full.");
        error->Delete();
    }
}

// Builds the exceptions directly from a cause and a name, so causes that are hard to bring about,
// such as endOfFile, have their text checked too.
TEST(File, ReportErrorShowsTheMessageWithTheProgramsCaption)
{
    const std::pair<int, const char*> table[] = {
        {CFileException::fileNotFound, "T.tun was not found."},
        {CFileException::badPath, "T.tun contains an invalid path."},
        {CFileException::accessDenied, "Access to T.tun was denied."},
        {CFileException::sharingViolation, "A sharing violation occurred while accessing T.tun."},
        {CFileException::hardIO, "A hardware I/O error was reported while accessing T.tun."},
        {CFileException::diskFull, "Disk full while accessing T.tun."},
        {CFileException::endOfFile, "An attempt was made to access T.tun past its end."},
        {CFileException::genericException, "An unexpected error occurred while accessing T.tun."},
    };
    // Has to live through the whole loop, as the caption is expected to be its name; the next test
    // shows that the caption differs without it.
    const CWinApp app(kProgramName);  // named as the program names its application
    for (const auto& [cause, text] : table) {
        // A new recorder for each row, so the count of one below holds for that row alone.
        DialogRecorder dialogs;
        CFileException(cause, 0, "T.tun").ReportError(MB_OK);
        ASSERT_EQ(dialogs.Requests().size(), 1u);
        const DialogRequest& shown = dialogs.Requests()[0];
        EXPECT_EQ(shown.kind, DialogKind::MessageBox);
        EXPECT_EQ(shown.title, kProgramName);
        EXPECT_EQ(shown.text, text);
        // Only MB_OK was passed in; the exclamation icon is added by ReportError.
        EXPECT_EQ(shown.style, MB_OK | MB_ICONEXCLAMATION);
    }
}

TEST(File, ReportErrorWithoutAnApplicationStillHasACaption)
{
    // The test means something only with no application object alive, so it stops here if an
    // earlier one is still registered.
    ASSERT_EQ(AfxGetApp(), nullptr);
    DialogRecorder dialogs;
    CFileException(CFileException::fileNotFound, 0, "T.tun").ReportError(MB_OK);
    ASSERT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_FALSE(dialogs.Requests()[0].title.empty());
    EXPECT_NE(dialogs.Requests()[0].title, kProgramName);
    EXPECT_EQ(dialogs.Requests()[0].text, "T.tun was not found.");
}

// Renames a file, removes it, then removes it again; the second removal must throw fileNotFound.
TEST(File, RemoveAndRenameReportMissingFiles)
{
    ScratchFolder scratch;
    const std::string from = scratch.Write("a.tun", {5});
    CFile::Rename(from.c_str(), scratch.PathOf("b.tun").c_str());
    // The only name listed is the new one, so the old one is gone and nothing was copied.
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"b.tun"});
    CFile::Remove(scratch.PathOf("b.tun").c_str());
    EXPECT_TRUE(scratch.Names().empty());
    try {
        CFile::Remove(scratch.PathOf("b.tun").c_str());
        ADD_FAILURE() << "removed a missing file";
    } catch (CFileException* error) {
        EXPECT_EQ(error->m_cause, CFileException::fileNotFound);
        error->Delete();
    }
}

}  // namespace
