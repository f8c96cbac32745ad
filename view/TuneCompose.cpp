// Saving a tune under a title and deleting tunes: in the Tunes folder beside the program, or in
// the user's own where the program's cannot be written (see TuneFolders.h). A saved tune is
// listed at once in Tunes > Play and Tunes > Learn, as the next start would list it, and a
// deleted one leaves both menus (unless a tune of the program's own has its title).
#include <algorithm>
#include <filesystem>

#include "catalog/TuneFolders.h"
#include "platform/core/Dialogs.h"
#include "platform/framework/App.h"
#include "platform/framework/Frame.h"
#include "platform/framework/Menu.h"
#include "platform/framework/Strings.h"
#include "res/MenuPositions.h"
#include "res/ProgramName.h"
#include "res/Resource.h"
#include "tunes/TuneLibrary.h"
#include "view/KelumiView.h"
#include "view/TuneMenus.h"

namespace {

// A title typed with spaces around it means the title without them.
std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int Ask(const std::string& text)
{
    return ShowMessageBox(kProgramName, text, MB_YESNO | MB_ICONQUESTION);
}

// Lists the titles from position `from` on anew in Tunes > Play and Tunes > Learn of the view's
// frame, which held `listedBefore` of them.
void RelistTuneMenus(const CView& view, const std::vector<std::string>& titles, int from,
                     int listedBefore)
{
    const CFrameWnd* frame = view.GetParentFrame();
    CMenu* bar = frame ? frame->GetMenu() : nullptr;
    CMenu* tunes = bar ? bar->GetSubMenu(kTunesMenuPosition) : nullptr;
    if (!tunes)
        return;  // a view without a frame has no menus
    RelistTuneMenuItems(tunes->GetSubMenu(kTunesPlayPosition), from, listedBefore,
                        ID_TUNE_PLAY_FIRST, titles);
    RelistTuneMenuItems(tunes->GetSubMenu(kTunesLearnPosition), from, listedBefore,
                        ID_TUNE_LEARN_FIRST, titles);
}

// Asks for a title until it is one a tune can be saved under; a refused one is said why, and
// the question comes again with what was typed. Empty when the question is cancelled.
std::string AskForTuneTitle(const std::string& folder)
{
    DialogRequest request;
    request.kind = DialogKind::TextInput;
    request.title = "Save Tune";
    request.text = "Name of the tune:";
    for (;;) {
        if (RunDialog(request) != IDOK)
            return {};
        std::string title = Trimmed(request.inputText);
        const TitleProblem problem = CheckTuneTitleIn(folder, title);
        if (problem == TitleProblem::None)
            return title;
        ShowMessageBox(kProgramName, TitleProblemMessage(problem), MB_OK | MB_ICONEXCLAMATION);
    }
}

// The confirmation names the tune, and No is what Enter answers.
bool ConfirmDeletion(const std::string& title)
{
    std::string question = LoadStringResource(IDS_CONFIRM_DELETE_TUNE);
    const auto at = question.find("%1");
    if (at != std::string::npos)
        question.replace(at, 2, title);
    return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

}  // namespace

void CKelumiView::OnSaveTune()
{
    if (m_tunePlaying.IsPlayable())
        SaveTuneUnderTitle(m_tunePlaying.tune);
}

bool CKelumiView::SaveTuneUnderTitle(const Tune& tune)
{
    const std::string folder = TunesFolderForChanges(CurrentTuneFolders());
    const std::string title = AskForTuneTitle(folder);
    if (title.empty())
        return false;
    const bool listed =
        std::find(m_tuneNames.begin(), m_tuneNames.end(), title) != m_tuneNames.end();
    if ((listed || TuneExistsIn(folder, title)) &&
        Ask("There is already a tune called " + title + ". Do you want to replace it?") != IDYES)
        return false;
    // The user's Tunes folder is made by the first tune saved there.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    if (!SaveTuneAs(folder, title, tune))
        return false;

    if (listed)
        return true;  // saved over a listed tune: the menus stay as they are
    const int listedBefore = static_cast<int>(m_tuneNames.size());
    const int position = TuneListPosition(m_tuneNames, title);
    m_tuneNames.insert(m_tuneNames.begin() + position, title);
    if (m_tuneNames.size() > kRunTimeRangeLength)
        m_tuneNames.pop_back();  // the last in name order no longer fits the popup
    RelistTuneMenus(*this, m_tuneNames, position, listedBefore);
    // The tune being played or learnt keeps its check mark, under its new position.
    if (m_tunePlaying.tuneIndex >= position)
        ++m_tunePlaying.tuneIndex;
    return true;
}

void CKelumiView::OnUpdateSaveTune(CCmdUI* pCmdUI) { pCmdUI->Enable(m_tunePlaying.IsPlayable()); }

void CKelumiView::OnDeleteTune()
{
    const TuneFolders folders = CurrentTuneFolders();
    const std::vector<std::string> deletable = ListDeletableTunes(folders);
    if (KeepsUserTunesApart(folders) && deletable.empty()) {
        ShowMessageBox(kProgramName,
                       "There are no tunes of your own to delete. The tunes that come with " +
                           std::string(kProgramName) + " cannot be deleted.",
                       MB_OK | MB_ICONINFORMATION);
        return;
    }
    DialogRequest request;
    request.kind = DialogKind::ChooseItem;
    request.title = "Delete Tunes";
    request.text = "Choose the tune to delete:";
    request.items = KeepsUserTunesApart(folders) ? deletable : m_tuneNames;
    if (RunDialog(request) != IDOK)
        return;
    const int chosen = request.chosenIndex;
    if (chosen < 0 || chosen >= static_cast<int>(request.items.size())) {
        AfxMessageBox(IDS_SELECT_TUNE_TO_DELETE, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    const std::string title = request.items[static_cast<std::size_t>(chosen)];
    if (!ConfirmDeletion(title))
        return;
    if (!DeleteTuneIn(TunesFolderForChanges(folders), title))
        return;
    ForgetDeletedTune(title, KeepsUserTunesApart(folders) && IsProgramTune(folders, title));
}

void CKelumiView::ForgetDeletedTune(const std::string& title, bool stillListed)
{
    const auto found = std::find(m_tuneNames.begin(), m_tuneNames.end(), title);
    if (stillListed || found == m_tuneNames.end())
        return;  // the program's own tune of that title plays from the same items now
    const int position = static_cast<int>(found - m_tuneNames.begin());
    const int listedBefore = static_cast<int>(m_tuneNames.size());
    m_tuneNames.erase(found);
    RelistTuneMenus(*this, m_tuneNames, position, listedBefore);
    // The tune being played or learnt keeps its check mark, under its new position.
    if (m_tunePlaying.tuneIndex > position)
        --m_tunePlaying.tuneIndex;
    else if (m_tunePlaying.tuneIndex == position)
        m_tunePlaying.tuneIndex = -1;
}
