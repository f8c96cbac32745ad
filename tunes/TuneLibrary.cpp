/*
 * Turns a folder and a title into the path of one tune file, and looks up, saves or deletes the
 * tune there. Saving and deleting first pass the title through RefuseBadTitle, which shows the
 * reason itself, so a refused title needs no second message. TuneFileIn only joins the path and
 * leaves the title unchecked.
 */
#include "tunes/TuneLibrary.h"

#include <cerrno>

#include "platform/core/Dialogs.h"
#include "platform/framework/File.h"
#include "res/ProgramName.h"
#include "tunes/TuneFile.h"

namespace {

std::string WithoutFinalSlash(const std::string& folder)
{
    // A lone "/" keeps its slash, as cutting it would leave no folder at all; "Tunes/" becomes
    // "Tunes", and an empty folder becomes ".".
    if (folder.size() > 1 && folder.back() == '/')
        return folder.substr(0, folder.size() - 1);
    return folder.empty() ? "." : folder;
}

bool RefuseBadTitle(const std::string& tunesFolder, const std::string& title)
{
    const TitleProblem problem = CheckTuneTitleIn(tunesFolder, title);
    if (problem == TitleProblem::None)
        return false;
    ShowMessageBox(kProgramName, TitleProblemMessage(problem), MB_OK | MB_ICONEXCLAMATION);
    return true;
}

}  // namespace

std::string TunesFolderOf(const std::string& folder) { return folder + kTunesFolderName + "/"; }

std::string TuneFileIn(const std::string& tunesFolder, const std::string& title)
{
    const std::string folder = WithoutFinalSlash(tunesFolder);
    // The root already ends in its slash: "/" and "a" give "/a.tun", not "//a.tun".
    return (folder == "/" ? folder : folder + "/") + TuneFileName(title);
}

TitleProblem CheckTuneTitleIn(const std::string& tunesFolder, const std::string& title)
{
    return CheckTuneTitle(title, LongestFileNameIn(WithoutFinalSlash(tunesFolder)));
}

bool TuneExistsIn(const std::string& tunesFolder, const std::string& title)
{
    // The title is checked before the path is looked up, so "../x" gives false without touching
    // the disk.
    return CheckTuneTitle(title) == TitleProblem::None &&
           PathKindOf(TuneFileIn(tunesFolder, title)) != PathKind::Nothing;
}

bool SaveTuneAs(const std::string& tunesFolder, const std::string& title, const Tune& tune)
{
    if (RefuseBadTitle(tunesFolder, title))
        return false;
    return SaveTuneFile(TuneFileIn(tunesFolder, title), tune);
}

bool DeleteTuneIn(const std::string& tunesFolder, const std::string& title)
{
    if (RefuseBadTitle(tunesFolder, title))
        return false;
    const std::string path = TuneFileIn(tunesFolder, title);
    try {
        // A folder under the title's name never reaches Remove; the throw takes it to the same
        // handler as a failed removal.
        if (PathKindOf(path) == PathKind::Folder)
            ThrowFileException(CFileException::accessDenied, EISDIR, path);
        CFile::Remove(path.c_str());
        FlushFolder(WithoutFinalSlash(tunesFolder));
        return true;
    } catch (CFileException* error) {
        error->ReportError(MB_OK);
        error->Delete();
        return false;
    }
}
